/*
 * Explains the result of a Create, both as text for an error box and as a line under the dialog's
 * buttons. FirstUnreadableMember finds the input that cannot be opened, and CreateFailureCause
 * tries it before the output folder and the packer's own fault. JpegErrorSummary condenses the
 * figures per view into one phrase, which CCreateFeedback puts after the created path. The widget
 * starts hidden and remembers the last created path for its Open button.
 */
#include "app/create_feedback.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <cstdio>
#include <vector>

#include "container/fault_text.h"
#include "container/member_names.h"
#include "framework/utf8_path.h"
#include "framework/win_app.h"
#include "platform/file.h"
#include "platform/split_path.h"
#include "platform/system_error.h"

// Repeats the naming on a corrected copy of the geometry and tries to open each file in turn. An
// empty result can also mean that the geometry or the names were rejected, so it does not prove
// that the files are readable.
UnreadableMember FirstUnreadableMember(const PackTyxArgs& args) {
    SpriteGeometry geometry = args;
    if (CorrectGeometry(&geometry) != S_OK)
        return {};
    std::vector<MemberName> members;
    const char* mask = args.maskPath ? args.maskPath->c_str() : nullptr;
    if (ComposeMemberNames(args.basePath.c_str(), args.extension.c_str(), geometry.flags,
                           geometry.views, mask, &members) != S_OK)
        return {};
    for (const MemberName& member : members) {
        // The handle closes at the end of each pass, so only one member is open at a time.
        const ScopedFile file(
            FileOpenRead(ResolvePathIgnoringCase(member.path.c_str()).c_str(), FileSharing::Read));
        if (!file.valid())
            return {member.path, LastSystemError()};
    }
    return {};
}

std::string CreateFailureCause(const PackTyxArgs& args, const PackFault& fault) {
    if (const UnreadableMember member = FirstUnreadableMember(args); !member.path.empty())
        return member.path + ": " + SystemErrorText(member.systemError);
    const PathParts output = SplitPath(args.outputPath);
    std::string folder = output.drive + output.folder;
    // An empty folder means the output was given as a bare file name, so there is no folder to
    // report.
    if (!folder.empty() && !IsFolder(folder.c_str())) {
        // "/x/nodir/" is reported as "/x/nodir", while a lone "/" is kept because of the size
        // test.
        if (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\'))
            folder.pop_back();
        return "folder " + folder + " does not exist";
    }
    return PackFaultReason(fault);
}

namespace {

std::string FiguresText(int32_t largest, double mean) {
    char text[64];
    std::snprintf(text, sizeof text, "largest %d, mean %.2f", largest, mean);
    return text;
}

// Each view's figures, a line each.
std::string ViewFigureLines(const std::vector<ViewError>& errors) {
    std::string lines;
    for (size_t v = 0; v < errors.size(); ++v) {
        if (v)
            lines += "\n";
        lines += "view " + std::to_string(v) + ": JPEG error " +
                 FiguresText(errors[v].largest, errors[v].mean);
    }
    return lines;
}

} // namespace

// The mean is weighted by the channels compared, not averaged over views: a mean of 1.0 over 100
// channels and 3.0 over 300 gives 1000 / 400 = 2.50, not 2.00.
std::string JpegErrorSummary(const std::vector<ViewError>& errors) {
    if (errors.empty())
        return {};
    size_t worst = 0;
    double total = 0.0;
    uint64_t channels = 0;
    for (size_t v = 0; v < errors.size(); ++v) {
        // Strictly greater, so among views with equal errors the lowest number is named.
        if (errors[v].largest > errors[worst].largest)
            worst = v;
        total += errors[v].mean * static_cast<double>(errors[v].channels);
        channels += errors[v].channels;
    }
    // Views that compared no channels at all would otherwise divide by zero.
    const double mean = channels ? total / static_cast<double>(channels) : 0.0;
    if (errors.size() == 1)
        return "JPEG error " + FiguresText(errors[0].largest, mean);
    char text[96];
    std::snprintf(text, sizeof text, "JPEG error largest %d (view %zu), mean %.2f",
                  errors[worst].largest, worst, mean);
    return text;
}

CCreateFeedback::CCreateFeedback(QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_line = new QLabel(this);
    m_line->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_open = new QPushButton("Open", this);
    layout->addWidget(m_line, 1);
    layout->addWidget(m_open);
    // m_created is read at the time of the click, so the one connection made here serves whichever
    // file was created last.
    connect(m_open, &QPushButton::clicked, this, [this] {
        if (CWinApp* app = AfxGetApp(); app && !m_created.empty())
            app->OpenDocumentFile(m_created.c_str());
    });
    hide();
}

void CCreateFeedback::ShowCreated(const std::string& path, const std::vector<ViewError>& errors) {
    m_created = path;
    QString line = "Created " + QStringFromUtf8Path(path);
    if (!errors.empty())
        line += " - " + QString::fromStdString(JpegErrorSummary(errors));
    m_line->setText(line);
    // Set on each success, so a sprite without figures also clears the tooltip of an earlier one.
    m_line->setToolTip(QString::fromStdString(ViewFigureLines(errors)));
    m_open->show();
    show();
}

void CCreateFeedback::ShowFailed(const std::string& member) {
    // Forgets the earlier file, so the button cannot open it after a later Create has failed.
    m_created.clear();
    m_line->setText(member.empty() ? QString()
                                   : "Missing or unreadable: " + QStringFromUtf8Path(member));
    m_open->hide();
    // With no member to name, the whole row disappears rather than showing an empty line.
    setVisible(!member.empty());
}
