// The translation unit that owns the shared precompiled header (cmake/Modules.cmake).
#include "cmake/CommonHeaders.h"
