"""The hand-car race's train loop: a sound package whose root clip starts the loop on entering
frame 2."""

from artkit import audio_package

PATH = "challenges/HandCar_TrainLoop"
FOLDER = "audio"


def build(definition):
    return audio_package("HandCar_TrainLoop.mp3")
