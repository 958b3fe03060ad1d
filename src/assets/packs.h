// The passwords of the resource packs. They are settings of the installation, made anew by
// every data build and kept in "Images\Packs.ini" beside the packs; only the pack loader reads
// them, and they are never logged or shown.
#pragma once

#include <string>

// Attaches "Images\<pack_file>" with its password from the installation's settings.
// False (with the engine's one log line) when the pack cannot be attached.
bool AttachGamePack(const char* pack_file);
