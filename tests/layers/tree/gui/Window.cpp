#include "gui/Window.h"

#include <GLFW/glfw3.h>

#include "util/Plain.h"
