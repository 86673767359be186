#pragma once

// The runtime kinds live beside the system names.
#include "framework/app/AppOS.h"
