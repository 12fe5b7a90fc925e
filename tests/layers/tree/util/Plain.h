#pragma once

#include "demo/Shell.h"
