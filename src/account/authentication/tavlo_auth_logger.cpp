/*
 * Passes a message of the sign-in library to the engine's log as one line: level, exception,
 * message.
 */
#include "account/authentication/tavlo_auth_logger.h"

#include "engine/base/enum.h"
#include "engine/base/log.h"

namespace kestu::account {

void TavloAuthLogger::Log(Level level, std::string_view message, std::string_view exception) {
    engine::Log("TavloAuthLogger: {0}, {1}, {2}", EnumName(level), exception, message);
}

}  // namespace kestu::account
