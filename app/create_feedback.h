// What the Create dialog shows under its buttons after a press: the path
// written with an Open button, or the member file that could not be read.
#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "container/create_paths.h"
#include "import/strip_encoder.h"

class QLabel;
class QPushButton;

// The first member file the packer reads for `args` that is missing or
// cannot be opened, by the packer's own naming rule; empty when all open.
struct UnreadableMember {
    std::string path;
    int systemError = 0; // why it could not be opened
};
UnreadableMember FirstUnreadableMember(const PackTyxArgs& args);

// Why a Create failed, in words for the error box: the member that cannot be
// read ("/art/walk_05.BMP: No such file or directory"), the output folder
// that is not there ("folder /x/nodir does not exist"), or what the packer
// said went wrong where. Empty when none of them is known.
std::string CreateFailureCause(const PackTyxArgs& args, const PackFault& fault);

// What one press of Create came to, for the box and the line under the buttons.
struct CreateOutcome {
    TyxResult result = S_OK;
    std::string cause;             // in words, when known
    std::string unreadable;        // the member file that could not be read
    std::vector<ViewError> errors; // per view, for a sprite packed from art
};

// What the JPEG did to art, in short: "JPEG error largest 5 (view 3), mean
// 0.62" (the views' largest, and the mean over every channel compared);
// "largest 5, mean 0.62" alone for one view. Empty without figures.
std::string JpegErrorSummary(const std::vector<ViewError>& errors);

// The line under the dialog's buttons; hidden until the first Create.
class CCreateFeedback : public QWidget {
public:
    explicit CCreateFeedback(QWidget* parent);

    // "Created PATH" and the Open button, which opens PATH as a document;
    // for art, the JPEG's error after it, each view's in the tooltip.
    void ShowCreated(const std::string& path, const std::vector<ViewError>& errors = {});
    // "Missing or unreadable: MEMBER", or nothing more to name.
    void ShowFailed(const std::string& member);

    QLabel* Line() const { return m_line; }
    QPushButton* OpenButton() const { return m_open; }

private:
    QLabel* m_line = nullptr;
    QPushButton* m_open = nullptr;
    std::string m_created;
};
