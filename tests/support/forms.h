#pragma once

#include "support/driver.h"

namespace kestu::test {

// What a person does with a form that scrolls. Controls are named as for `Driver::Find`.

/// Scrolls until the control is in view, and taps its middle.
void ScrollToAndTap(Driver& app, std::string_view control);
/// Replaces a field's text, and ends the editing.
void Fill(Driver& app, std::string_view field, std::string text);
/// Picks one of a drop-down's options.
void Choose(Driver& app, std::string_view dropdown, std::string_view option);

}  // namespace kestu::test
