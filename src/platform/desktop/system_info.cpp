/*
 * Tells the program's version and the machine's model, which Linux offers as DMI data; without
 * that it is "PC".
 */
#include "platform/system_info.h"

#include "engine/base/files.h"
#include "engine/base/strings.h"

namespace kestu::platform {

std::string ApplicationVersion() {
    return KESTU_VERSION;
}

std::string DeviceKind() {
    return "Desktop";
}

std::string DeviceModel() {
    return std::string(Trim(ReadWholeFile("/sys/class/dmi/id/product_name").value_or("PC")));
}

}  // namespace kestu::platform
