#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/base/ambient.h"
#include "platform/desktop/descriptor.h"

namespace kestu::platform {

/// The links that the application has been asked to open: at its start, or since by a second start of the program.
class LinkInbox : public Ambient<LinkInbox> {
public:
    /// `folder` is the user's data folder, which is how the second start finds the first. `firstLink` may be empty.
    LinkInbox(const std::filesystem::path& folder, std::string firstLink);

    /// Gives the link to the application that is running on that folder. False if none is.
    static bool HandOver(const std::filesystem::path& folder, const std::string& link);

    /// The oldest. Never waits.
    std::optional<std::string> Take();

private:
    Descriptor _pipe;
    std::string _unread;  // A link a line.
};

}  // namespace kestu::platform
