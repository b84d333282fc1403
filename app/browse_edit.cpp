/*
 * Joins a "..." button to an existing edit of a dialog and lets the user fill that edit from a
 * file dialog. AttachEdit splits the edit's rectangle between the two and installs an event
 * filter, which keeps the button's enabled and shown state in step with the edit from then on. A
 * click runs OnBrowse, which turns the stored filter, title, extension and start name into a file
 * dialog and writes back the confirmed path. Cancelling leaves the edit as it was.
 */
#include "app/browse_edit.h"

#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <algorithm>

#include "framework/dialog.h"
#include "framework/utf8_path.h"

namespace {

// "Desc|*.a;*.b|Desc|*.c||" in Qt's form: "Desc (*.a *.b)" entries. A
// description that already shows its patterns in parentheses keeps them.
QStringList QtNameFilters(const std::string& filter) {
    // "A|*.a;*.b||" splits into "A", "*.a;*.b" and two empty fields, so the first pair gives "A
    // (*.a *.b)" and the empty description of the second ends the loop.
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
    // When the folder does not exist the dialog keeps its own starting folder, but the file name
    // is still filled in.
    if (info.absoluteDir().exists())
        dialog.setDirectory(info.absolutePath());
    dialog.selectFile(info.fileName());
}

// At least as wide as the edit is high, and wider when the font needs more room for the dots plus
// 8 pixels.
int ButtonWidth(const QLineEdit& edit) {
    const int text = edit.fontMetrics().horizontalAdvance("...") + 8;
    return std::max(edit.height(), text);
}

} // namespace

bool CBrowseEdit::AttachEdit(UINT nID, CDialog* pParent) {
    m_pEdit = pParent ? pParent->Item<QLineEdit>(nID) : nullptr;
    if (!m_pEdit)
        return FALSE;
    const QRect area = m_pEdit->geometry();
    // The button never takes more than half: in an edit 30 wide, a wanted width of 22 is cut to
    // 15.
    const int width = std::min(ButtonWidth(*m_pEdit), area.width() / 2);
    m_pEdit->setGeometry(area.x(), area.y(), area.width() - width, area.height());
    m_pButton = new QPushButton("...", m_pEdit->parentWidget());
    // QRect::right() is x + width - 1, hence the + 1. An edit at x 10, 100 wide, with a button of
    // 20 becomes 10 to 89, and the button starts at 90.
    m_pButton->setGeometry(area.right() + 1 - width, area.y(), width, area.height());
    m_pButton->setFocusPolicy(Qt::StrongFocus);
    m_pButton->setEnabled(m_pEdit->isEnabled());
    // isHidden() tells whether the edit itself was hidden; isVisible() would also be false merely
    // because the dialog is not on screen yet.
    m_pButton->setVisible(!m_pEdit->isHidden());
    QWidget::setTabOrder(m_pEdit, m_pButton);
    connect(m_pButton.data(), &QPushButton::clicked, this, [this] { OnBrowse(); });
    m_pEdit->installEventFilter(this);
    return TRUE;
}

bool CBrowseEdit::eventFilter(QObject*, QEvent* event) {
    // Both pointers are QPointers and turn null when their widget is destroyed, which may happen
    // before this object goes.
    if (!m_pButton || !m_pEdit)
        return false;
    if (event->type() == QEvent::EnabledChange)
        m_pButton->setEnabled(m_pEdit->isEnabled());
    else if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)
        m_pButton->setVisible(!m_pEdit->isHidden());
    // The events are only watched; returning false lets the edit handle them as usual.
    return false;
}

void CBrowseEdit::OnBrowse() {
    if (!m_pEdit)
        return;
    QFileDialog dialog(m_pEdit->window(), QString::fromStdString(m_strTitle));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile); // a file that does not exist yet may be named
    dialog.setNameFilters(QtNameFilters(m_strFilter));
    dialog.setDefaultSuffix(QString::fromStdString(m_strDefExt));
    PlaceStart(dialog, m_strInitialFileName.empty() ? m_pEdit->text()
                                                    : QStringFromUtf8Path(m_strInitialFileName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    m_pEdit->setText(QFileInfo(dialog.selectedFiles().front()).absoluteFilePath());
}
