/*
 * Shows the stored presets in a list and turns a user's choice into the presetChosen signal with
 * its colours. The list is a copy of the store: saving and deleting change the store first, then
 * Reload rebuilds the list. The colours to save come from the callback given to the constructor,
 * asked at the moment of saving.
 */
#include "app/preset_bar.h"

#include <QComboBox>
#include <QGridLayout>
#include <QInputDialog>
#include <QToolButton>

namespace {

// Entry 0 of the list and not a preset, which is why the methods below test for an index above 0.
constexpr char kPlaceholder[] = "(Presets)";

} // namespace

CPresetBar::CPresetBar(std::function<TintColors()> current, QWidget* parent)
    : QWidget(parent), m_current(std::move(current)) {
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(6, 0, 0, 0);
    layout->setVerticalSpacing(1);
    m_list = new QComboBox(this);
    m_list->setObjectName("presetList");
    m_list->setToolTip("Tint presets: pick one to use its eight colours");
    m_list->setMinimumContentsLength(8);
    m_list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_save = new QToolButton(this);
    m_save->setText("Save As...");
    m_delete = new QToolButton(this);
    m_delete->setText("Delete");
    m_save->setToolTip("Save the eight colours as a named preset");
    m_delete->setToolTip("Delete the chosen preset");
    layout->addWidget(m_list, 0, 0, 1, 2);
    layout->addWidget(m_save, 1, 0);
    layout->addWidget(m_delete, 1, 1);
    // QComboBox emits activated for user choices only, so the index changes made in Reload and
    // SaveAs do not apply a preset's colours.
    connect(m_list, &QComboBox::activated, this, &CPresetBar::OnChosen);
    connect(m_save, &QToolButton::clicked, this, &CPresetBar::OnSaveAs);
    connect(m_delete, &QToolButton::clicked, this, &CPresetBar::OnDelete);
    Reload();
}

void CPresetBar::Reload() {
    // The selection is kept by name, since indexes shift when presets come and go. If the name is
    // gone, findText gives -1 and max() turns that into 0, the placeholder.
    const QString shown = m_list->currentIndex() > 0 ? m_list->currentText() : QString();
    m_list->clear();
    m_list->addItem(kPlaceholder);
    m_list->addItems(TintPresetNames());
    m_list->setCurrentIndex(std::max(0, m_list->findText(shown)));
    // A count of 1 means the placeholder alone, with nothing to delete.
    m_delete->setEnabled(m_list->count() > 1);
}

bool CPresetBar::SaveAs(const QString& name) {
    if (!SaveTintPreset(name, m_current()))
        return false;
    Reload();
    // Presets are stored under the trimmed name, so " Dusk " has to be looked up as "Dusk".
    m_list->setCurrentIndex(m_list->findText(name.trimmed()));
    return true;
}

void CPresetBar::OnChosen(int index) {
    TintColors colors{};
    // The placeholder, or a preset that no longer loads, emits nothing and leaves the colours in
    // use unchanged.
    if (index > 0 && LoadTintPreset(m_list->itemText(index), &colors))
        emit presetChosen(colors);
}

void CPresetBar::OnSaveAs() {
    bool ok = false;
    // The chosen preset's name is offered first, so accepting it replaces that preset.
    const QString name =
        QInputDialog::getText(this, "Save Preset", "Preset name:", QLineEdit::Normal,
                              m_list->currentIndex() > 0 ? m_list->currentText() : QString(), &ok);
    if (ok)
        SaveAs(name);
}

void CPresetBar::OnDelete() {
    if (m_list->currentIndex() > 0 && DeleteTintPreset(m_list->currentText())) {
        m_list->setCurrentIndex(0);
        Reload();
    }
}
