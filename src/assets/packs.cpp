// Reading the installation's pack settings: section "PACKS", one key per pack file name.
#include "assets/packs.h"

#include <SimpleIni.h>

#include "app/startup.h"
#include "platform/platform.h"

static const char* kPackSettings = "Images\\Packs.ini";

bool AttachGamePack(const char* pack_file) {
    CSimpleIniA ini(false, false, false);
    std::string settings = platform::GamePath(kPackSettings);
    bool have_settings = ini.LoadFile(settings.c_str()) >= 0;
    std::string password = have_settings ? ini.GetValue("PACKS", pack_file, "") : "";
    std::string path = std::string("Images\\") + pack_file;
    bool ok = hge->Resource_AttachPack(path.c_str(), password.empty() ? nullptr : password.c_str());
    // The password leaves this function only through the engine call above.
    password.assign(password.size(), '\0');
    return ok;
}
