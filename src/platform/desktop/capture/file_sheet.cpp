/*
 * Lets the user choose a file through zenity or kdialog, or by typing its path if neither gives an
 * answer. Ask starts the first dialog that can be started, and Update polls it each frame until it
 * ends. Whether _dialog holds a process decides which half of the sheet ShowState shows.
 */
#include "platform/desktop/capture/file_sheet.h"

#include <cstdlib>

#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/data/description.h"

namespace kestu::platform {
namespace {

bool AsksForVideo(const std::string& mimeFilter) {
    return mimeFilter.starts_with("video/");
}

/// Each prints the chosen path, and ends with 1 if the user cancels.
std::vector<std::vector<std::string>> DialogCommands(const std::string& title, const std::string& mimeFilter,
                                                     const std::filesystem::path& folder) {
    const std::string patterns = AsksForVideo(mimeFilter)
                                     ? "*.mp4 *.MP4 *.m4v *.mov *.MOV *.mkv *.webm *.avi *.AVI *.3gp"
                                     : "*.jpg *.JPG *.jpeg *.JPEG *.png *.PNG";
    std::vector<std::string> zenity{"zenity", "--file-selection", "--title=" + title};
    // A name that ends with a slash opens that folder with nothing chosen.
    if (!folder.empty()) zenity.push_back("--filename=" + (folder / "").string());
    // The second filter lets the user see files of other kinds.
    zenity.insert(zenity.end(), {"--file-filter=" + patterns, "--file-filter=*"});
    return {std::move(zenity),
            {"kdialog", "--title", title, "--getopenfilename", folder.empty() ? "." : folder.string(), patterns}};
}

}  // namespace

void FileSheet::Describe(Description<FileSheet>& type) {
    type.Name("FileSheet").Extends<DeviceSheet>();
    type.Field("titleLabel", &FileSheet::_titleLabel);
    type.Field("pathField", &FileSheet::_pathField);
    type.Field("pathHint", &FileSheet::_pathHint);
    type.Field("waiting", &FileSheet::_waiting);
    type.Field("typing", &FileSheet::_typing);
    type.Field("openButton", &FileSheet::_openButton);
    type.Field("notFound", &FileSheet::_notFound);
    type.Operation("OpenTypedPath", &FileSheet::OpenTypedPath);
}

void FileSheet::OnCreate() {
    _pathField->OnSubmit.Add(this, &FileSheet::OpenTypedPath);
}

void FileSheet::Ask(const std::string& title, const std::string& mimeFilter, const std::filesystem::path& folder) {
    _titleLabel->SetText(title);
    _pathHint->SetText(AsksForVideo(mimeFilter) ? "~/Videos/clip.mp4" : "~/Pictures/poster.jpg");
    // The typed path starts in the same folder as the dialog, in case the user ends up typing.
    if (!folder.empty()) _pathField->SetText((folder / "").string());
    for (const auto& command : DialogCommands(title, mimeFilter, folder)) {
        try {
            // If the constructor throws, _dialog stays empty and the next command gets its turn.
            // When both fail, ShowState asks for the path.
            _dialog.emplace(command);
            break;
        } catch (const std::system_error& error) {
            Log("{}", error.what());
        }
    }
    ShowState();
}

void FileSheet::ShowState() {
    _waiting->SetActive(_dialog.has_value());
    _typing->SetActive(!_dialog);
    _openButton->SetActive(!_dialog);
    if (!_dialog) _pathField->Select();
}

void FileSheet::Update() {
    DeviceSheet::Update();
    const auto status = _dialog ? _dialog->ExitStatus() : std::nullopt;
    if (!status) return;
    std::string path = _dialog->Output();
    // The dialog ends its line with a newline, which is not part of the name. Only one is taken
    // off, since a file name may hold others.
    if (path.ends_with('\n')) path.pop_back();
    // The output had to be read first, as its file goes with the process. ShowState below then
    // finds no dialog and offers typing.
    _dialog.reset();

    // A status of 0 without a path is no choice, and falls through to typing.
    if (status == 0 && !path.empty()) return Finish(path);
    // Any status but 0 and 1, such as -1 after a signal, is a dialog that broke and not a user who
    // cancelled.
    if (status == 1) return Cancel();
    LogWarning("The file dialog ended with status {}.", *status);
    ShowState();
}

void FileSheet::OpenTypedPath() {
    std::string path(Trim(_pathField->Text()));
    // Only the "~" is replaced: with HOME at /home/user, "~/a.png" becomes "/home/user/a.png".
    if (const char* home = std::getenv("HOME"); home && path.starts_with("~/")) path.replace(0, 1, home);
    std::error_code ignored;
    // A folder is refused, and a path that cannot be examined counts as not found instead of
    // throwing.
    if (std::filesystem::is_regular_file(path, ignored)) return Finish(std::filesystem::absolute(path));
    _notFound->SetActive(true);
    _pathField->Select();  // Enter has let go of it, and the path wants mending.
}

}  // namespace kestu::platform
