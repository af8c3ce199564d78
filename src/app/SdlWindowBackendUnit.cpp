// The engine library leaves src/platform/backend/sdl/ out (see CMakeLists.txt); the game
// program compiles the window back-end here.
#include "platform/backend/sdl/SdlWindowBackend.cpp"
