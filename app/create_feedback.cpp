#include "app/create_feedback.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <vector>

#include "container/fault_text.h"
#include "container/member_names.h"
#include "framework/utf8_path.h"
#include "framework/win_app.h"
#include "platform/file.h"
#include "platform/split_path.h"
#include "platform/system_error.h"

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
    if (!folder.empty() && !IsFolder(folder.c_str())) {
        if (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\'))
            folder.pop_back();
        return "folder " + folder + " does not exist";
    }
    return PackFaultReason(fault);
}

CCreateFeedback::CCreateFeedback(QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_line = new QLabel(this);
    m_line->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_open = new QPushButton("Open", this);
    layout->addWidget(m_line, 1);
    layout->addWidget(m_open);
    connect(m_open, &QPushButton::clicked, this, [this] {
        if (CWinApp* app = AfxGetApp(); app && !m_created.empty())
            app->OpenDocumentFile(m_created.c_str());
    });
    hide();
}

void CCreateFeedback::ShowCreated(const std::string& path) {
    m_created = path;
    m_line->setText("Created " + QStringFromUtf8Path(path));
    m_open->show();
    show();
}

void CCreateFeedback::ShowFailed(const std::string& member) {
    m_created.clear();
    m_line->setText(member.empty() ? QString()
                                   : "Missing or unreadable: " + QStringFromUtf8Path(member));
    m_open->hide();
    setVisible(!member.empty());
}
