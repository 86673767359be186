#!/usr/bin/env python3
"""Expands the placeholder sources in assets-src/ into the tree the game loads:

    <out>/app/assets/sd/..., assets/hd/...   art packages (same names; HD differs only in pictures)
    <out>/app/assets/audio/...               placeholder sounds (MP3, synthesised with sox, encoded by lame)
    <out>/app/assets/Orbisk.mp4              the brand video (the brand's mark animated, with a sound; ffmpeg)
    <out>/app/docs/...                       the privacy and terms pages
    <out>/app/main.<code>.<package>.obb      the expansion archive of assets/ and docs/
    <out>/app/main_validation.txt            its descriptor: "<size> <name>"

The output is keyed by a hash of every input (these scripts, the sources, the tools' versions and
the settings): when the hash matches, nothing is done, so several build folders share one
generation. Regenerating gives the same bytes.
"""

import argparse
import fcntl
import hashlib
import importlib.util
import os
import shutil
import subprocess
import sys
import tempfile
import zipfile

sys.dont_write_bytecode = True

TOOLS = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(TOOLS)
SOURCES = os.path.join(ROOT, "assets-src")
sys.path.insert(0, os.path.join(TOOLS, "assetgen"))

HASH_FILE = ".source-hash"
DEFINITIONS = ("sd", "hd")
ZIP_TIME = (1980, 1, 1, 0, 0, 0)
SAMPLE_RATE = 44100
DRUM_BEAT = 0.5


def input_files():
    files = [os.path.abspath(__file__)]
    for base in (os.path.join(TOOLS, "assetgen"), SOURCES):
        for folder, dirs, names in os.walk(base):
            dirs[:] = sorted(d for d in dirs if d != "__pycache__")
            files += [os.path.join(folder, n) for n in sorted(names) if not n.endswith(".pyc")]
    return files


def tool_version(args):
    try:
        out = subprocess.run(args, capture_output=True, text=True, check=False)
        return (out.stdout + out.stderr).splitlines()[0] if (out.stdout + out.stderr) else ""
    except OSError:
        return "missing"


def source_hash(settings):
    h = hashlib.sha256()
    for path in input_files():
        h.update(os.path.relpath(path, ROOT).encode() + b"\0")
        with open(path, "rb") as f:
            h.update(f.read() + b"\0")
    for line in (tool_version(["sox", "--version"]), tool_version(["lame", "--version"]),
                 tool_version(["ffmpeg", "-version"]), settings):
        h.update(line.encode() + b"\0")
    return h.hexdigest()


def load_module(path):
    name = "assetsrc_" + os.path.splitext(os.path.basename(path))[0]
    spec = importlib.util.spec_from_file_location(name, path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data if isinstance(data, bytes) else data.encode("utf-8"))


def make_packages(app):
    folder = os.path.join(SOURCES, "packages")
    count = 0
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".py"):
            continue
        module = load_module(os.path.join(folder, name))
        # Screen and game art comes in both definitions; sound packages live once under audio/.
        targets = [getattr(module, "FOLDER")] if hasattr(module, "FOLDER") else list(DEFINITIONS)
        for target in targets:
            pkg = module.build(target)
            write(os.path.join(app, "assets", target, module.PATH + ".art"), pkg.to_json())
            for relative, data in getattr(pkg, "files", {}).items():
                write(os.path.join(app, "assets", target, relative), data)
            count += 1
    return count


def synth_effects(kind, seconds, pitch):
    s, f = seconds, pitch
    table = {
        "beep": ["synth", s, "sine", f, "gain", -8, "fade", "q", 0.005, s, min(0.04, s / 2)],
        "click": ["synth", s, "square", f, "gain", -14, "fade", "q", 0.001, s, s * 0.8],
        "chime": ["synth", s, "pluck", f, "gain", -6, "fade", "q", 0.002, s, s * 0.6],
        "fall": ["synth", s, "sine", f"{f}-{f / 2}", "gain", -8, "fade", "q", 0.01, s, min(0.1, s / 2)],
        "buzz": ["synth", s, "sawtooth", f, "gain", -16, "tremolo", 8, 60, "fade", "q", 0.01, s,
                 min(0.1, s / 2)],
        "drone": ["synth", s, "sine", f, "gain", -10, "tremolo", 0.5, 30, "fade", "q", min(0.5, s / 4), s,
                  min(0.5, s / 4)],
        "sweep": ["synth", s, "sine", f"{f}:{f * 2}", "gain", -8, "fade", "q", 0.01, s, min(0.08, s / 2)],
        # A drum track: a falling thump on every beat of DRUM_BEAT seconds, repeated to the length.
        "drums": ["synth", DRUM_BEAT, "sine", f"{f}-{f / 2}", "gain", -3, "fade", "q", 0.002, DRUM_BEAT,
                  DRUM_BEAT * 0.8, "repeat", max(0, round(s / DRUM_BEAT) - 1)],
    }
    if kind not in table:
        raise SystemExit(f"unknown sound kind '{kind}'")
    return [str(round(v, 6)) if isinstance(v, float) else str(v) for v in table[kind]]


def sound_lists():
    """The shared list, then one list per game or screen in sounds/, in name order."""
    lists = [os.path.join(SOURCES, "sounds.txt")]
    folder = os.path.join(SOURCES, "sounds")
    if os.path.isdir(folder):
        lists += [os.path.join(folder, n) for n in sorted(os.listdir(folder)) if n.endswith(".txt")]
    return lists


def sound_lines():
    for path in sound_lists():
        with open(path, encoding="utf-8") as f:
            for number, line in enumerate(f, start=1):
                line = line.split("#", 1)[0].strip()
                if line:
                    yield os.path.relpath(path, SOURCES), number, line


ART_SOUND_PREFIX = "art/"


def make_sounds(app, scratch):
    count = 0
    for source, number, line in sound_lines():
        parts = line.split()
        if len(parts) != 4:
            raise SystemExit(f"{source}:{number}: expected path, kind, length and pitch")
        relative, kind, ms, pitch = parts[0], parts[1], int(parts[2]), float(parts[3])
        wav = os.path.join(scratch, "sound.wav")
        # A path under "art/" is a frame sound of an art package: it sits beside the package in both
        # definitions, where the package's frames name it.
        if relative.startswith(ART_SOUND_PREFIX):
            outs = [os.path.join(app, "assets", d, relative[len(ART_SOUND_PREFIX):]) for d in DEFINITIONS]
        else:
            outs = [os.path.join(app, "assets", "audio", relative)]
        # -R: repeatable noise and plucks, so the bytes are the same on every run.
        subprocess.run(["sox", "-R", "-n", "-r", str(SAMPLE_RATE), "-c", "1", "-b", "16", wav]
                       + synth_effects(kind, ms / 1000, pitch), check=True)
        for out in outs:
            os.makedirs(os.path.dirname(out), exist_ok=True)
            subprocess.run(["lame", "--quiet", "-m", "m", "-b", "64", wav, out], check=True)
        count += 1
    return count


BRAND_VIDEO = os.path.join("assets", "Orbisk.mp4")
BRAND_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
VIDEO_SIZE = (1136, 768)  # the design layout; the game scales and crops it like its art
VIDEO_RATE = 30
VIDEO_SECONDS = 3


def make_video(app):
    """The brand's mark: an orb that grows, a ring around it, then the name fading in, over a rising
    two-note tone. Generated frames, one encoding thread and exact flags, so the bytes repeat."""
    w, h = VIDEO_SIZE
    cx, cy = w // 2, 340
    d = f"hypot(X/SW-{cx}\\,Y/SH-{cy})"
    orb = f"lt({d}\\,30+150*min(T/1.2\\,1))"
    ring = f"lt({d}\\,200)*gt({d}\\,186)*gt(T\\,1.2)"
    video = (f"color=c=0x1b3a6b:s={w}x{h}:r={VIDEO_RATE}:d={VIDEO_SECONDS},format=yuv420p,"
             f"geq=lum='if({orb}\\,190\\,if({ring}\\,235\\,p(X\\,Y)))'"
             f":cb='if({orb}\\,60\\,p(X\\,Y))':cr='if({orb}\\,170\\,p(X\\,Y))',"
             f"drawtext=fontfile={BRAND_FONT}:text=ORBISK:fontsize=110:fontcolor=white:x=(w-text_w)/2:y=580"
             f":alpha='min(max((t-1.0)/0.8\\,0)\\,1)'")
    tone = "sin(2*PI*({f}+80*t)*t)*0.35*exp(-0.7*t)"
    sound = f"aevalsrc={tone.format(f=220)}|{tone.format(f=330)}:s={SAMPLE_RATE}:d={VIDEO_SECONDS}"
    out = os.path.join(app, BRAND_VIDEO)
    os.makedirs(os.path.dirname(out), exist_ok=True)
    subprocess.run(["ffmpeg", "-hide_banner", "-loglevel", "error", "-y",
                    "-f", "lavfi", "-i", video, "-f", "lavfi", "-i", sound,
                    "-c:v", "libx264", "-preset", "medium", "-crf", "24", "-pix_fmt", "yuv420p", "-threads", "1",
                    "-c:a", "aac", "-b:a", "96k", "-fflags", "+bitexact", "-flags:v", "+bitexact",
                    "-flags:a", "+bitexact", "-map_metadata", "-1", "-movflags", "+faststart", "-shortest", out],
                   check=True)


def copy_docs(app):
    src = os.path.join(SOURCES, "docs")
    for name in sorted(os.listdir(src)):
        with open(os.path.join(src, name), "rb") as f:
            write(os.path.join(app, "docs", name), f.read())


def copy_files(app):
    """Data files kept as they are (note data, say), at the same path under the application."""
    src = os.path.join(SOURCES, "files")
    count = 0
    for folder, dirs, names in os.walk(src):
        dirs.sort()
        for name in sorted(names):
            path = os.path.join(folder, name)
            with open(path, "rb") as f:
                write(os.path.join(app, os.path.relpath(path, src)), f.read())
            count += 1
    return count


def make_archive(app, name):
    archive = os.path.join(app, name)
    entries = []
    for top in ("assets", "docs"):
        for folder, dirs, names in os.walk(os.path.join(app, top)):
            dirs.sort()
            entries += [os.path.join(folder, n) for n in sorted(names)]
    with zipfile.ZipFile(archive, "w") as z:
        for path in entries:
            info = zipfile.ZipInfo(os.path.relpath(path, app), date_time=ZIP_TIME)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.create_system = 3
            info.external_attr = 0o644 << 16
            with open(path, "rb") as f:
                z.writestr(info, f.read(), compresslevel=9)
    size = os.path.getsize(archive)
    write(os.path.join(app, "main_validation.txt"), f"{size} {name}")
    return size


def generate(out, version_code, package_name, digest):
    parent = os.path.dirname(os.path.abspath(out))
    os.makedirs(parent, exist_ok=True)
    work = tempfile.mkdtemp(prefix=".generated-", dir=parent)
    try:
        app = os.path.join(work, "app")
        packages = make_packages(app)
        sounds = make_sounds(app, work)
        make_video(app)
        copy_docs(app)
        copy_files(app)
        name = f"main.{version_code}.{package_name}.obb"
        size = make_archive(app, name)
        os.remove(os.path.join(work, "sound.wav")) if os.path.exists(os.path.join(work, "sound.wav")) else None
        write(os.path.join(work, HASH_FILE), digest + "\n")
        # Swap the finished tree in whole, so no reader sees half of one.
        old = None
        if os.path.exists(out):
            old = out + ".old-" + str(os.getpid())
            os.rename(out, old)
        os.rename(work, out)
        work = None
        if old:
            shutil.rmtree(old, ignore_errors=True)
        print(f"assets: {packages} packages, {sounds} sounds, archive {name} ({size} bytes) in {out}")
    finally:
        if work:
            shutil.rmtree(work, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(ROOT, "generated"))
    parser.add_argument("--version-code", default="100")
    parser.add_argument("--package-name", default="com.quorvale.game")
    parser.add_argument("--stamp", help="a file to touch once the tree is up to date (for the build)")
    parser.add_argument("--force", action="store_true", help="generate even when the hash matches")
    args = parser.parse_args()

    out = os.path.abspath(args.out)
    digest = source_hash(f"{args.version_code} {args.package_name}")
    os.makedirs(os.path.dirname(out), exist_ok=True)
    # One generation at a time, whichever build asks.
    with open(out + ".lock", "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        current = None
        try:
            with open(os.path.join(out, HASH_FILE), encoding="utf-8") as f:
                current = f.read().strip()
        except OSError:
            pass
        if args.force or current != digest:
            generate(out, args.version_code, args.package_name, digest)
    if args.stamp:
        os.makedirs(os.path.dirname(os.path.abspath(args.stamp)), exist_ok=True)
        with open(args.stamp, "w", encoding="utf-8") as f:
            f.write(digest + "\n")


if __name__ == "__main__":
    main()
