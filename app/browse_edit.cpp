#include "app/browse_edit.h"

#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <algorithm>

namespace {

// "Desc|*.a;*.b|Desc|*.c||" in Qt's form: "Desc (*.a *.b)" entries. A
// description that already shows its patterns in parentheses keeps them.
QStringList QtNameFilters(const std::string& filter) {
    const QStringList fields = QString::fromStdString(filter).split('|');
    QStringList result;
    for (qsizetype i = 0; i + 1 < fields.size(); i += 2) {
        const QString& description = fields[i];
        if (description.isEmpty())
            break; // the closing "||"
        const QString patterns = QString(fields[i + 1]).replace(';', ' ');
        if (description.contains('(' + patterns + ')'))
            result << description;
        else
            result << description + " (" + patterns + ')';
    }
    return result;
}

// Where the file dialog starts: a folder named by `start` opens with no
// file name; otherwise its folder (when given) and its file name.
void PlaceStart(QFileDialog& dialog, const QString& start) {
    if (start.isEmpty())
        return;
    const QFileInfo info(start);
    if (info.isDir()) {
        dialog.setDirectory(info.absoluteFilePath());
        return;
    }
    if (info.absoluteDir().exists())
        dialog.setDirectory(info.absolutePath());
    dialog.selectFile(info.fileName());
}

int ButtonWidth(const QLineEdit& edit) {
    const int text = edit.fontMetrics().horizontalAdvance("...") + 8;
    return std::max(edit.height(), text);
}

} // namespace

CBrowseEdit::CBrowseEdit() = default;

CBrowseEdit::~CBrowseEdit() {
    if (m_pButton)
        delete m_pButton.data(); // the edit goes with this object; so does its button
}

QPushButton* CBrowseEdit::GetBrowseButton() const {
    return m_pButton.data();
}

BOOL CBrowseEdit::AttachEdit(UINT nID, CWnd* pParent) {
    if (!SubclassDlgItem(nID, pParent))
        return FALSE;
    auto* edit = qobject_cast<QLineEdit*>(GetSafeHwnd());
    if (!edit)
        return TRUE; // not an edit: nothing to narrow
    const QRect area = edit->geometry();
    const int width = std::min(ButtonWidth(*edit), area.width() / 2);
    edit->setGeometry(area.x(), area.y(), area.width() - width, area.height());

    m_pButton = new QPushButton("...", edit->parentWidget());
    m_pButton->setGeometry(area.right() + 1 - width, area.y(), width, area.height());
    m_pButton->setFocusPolicy(Qt::StrongFocus);
    m_pButton->setEnabled(edit->isEnabled());
    m_pButton->setVisible(!edit->isHidden());
    QWidget::setTabOrder(edit, m_pButton);
    QObject::connect(m_pButton.data(), &QPushButton::clicked, m_pButton.data(),
                     [this] { OnBrowse(); });
    return TRUE;
}

bool CBrowseEdit::OnWidgetEvent(QEvent* event) {
    QWidget* edit = GetSafeHwnd();
    if (!m_pButton || !edit)
        return false;
    switch (event->type()) {
    case QEvent::EnabledChange:
        m_pButton->setEnabled(edit->isEnabled());
        break;
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
        m_pButton->setVisible(!edit->isHidden());
        break;
    default:
        break;
    }
    return false;
}

void CBrowseEdit::OnBrowse() {
    QWidget* edit = GetSafeHwnd();
    if (!edit)
        return;
    QFileDialog dialog(edit->window(), QString::fromStdString(m_strTitle));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile); // a file that does not exist yet may be named
    dialog.setNameFilters(QtNameFilters(m_strFilter));
    dialog.setDefaultSuffix(QString::fromStdString(m_strDefExt));
    CString text;
    GetWindowText(text);
    PlaceStart(dialog, QString::fromStdString(m_strInitialFileName.empty() ? text.str()
                                                                           : m_strInitialFileName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString chosen = QFileInfo(dialog.selectedFiles().front()).absoluteFilePath();
    SetWindowText(chosen.toStdString().c_str());
}
