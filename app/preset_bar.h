// Beside the colour wells: the list of tint presets, Save As and Delete.
#pragma once

#include <QWidget>
#include <functional>

#include "app/tint_presets.h"

class QComboBox;
class QToolButton;

class CPresetBar : public QWidget {
    Q_OBJECT
public:
    // `current` gives the colours a new preset takes (the active document's).
    explicit CPresetBar(std::function<TintColors()> current, QWidget* parent = nullptr);

    void Reload(); // the list as stored now
    // Saves the current colours under `name` (Save As without asking).
    bool SaveAs(const QString& name);
    QComboBox* List() const { return m_list; }

signals:
    void presetChosen(const TintColors& colors);

private:
    void OnChosen(int index);
    void OnSaveAs();
    void OnDelete();

    std::function<TintColors()> m_current;
    QComboBox* m_list = nullptr;
    QToolButton* m_save = nullptr;
    QToolButton* m_delete = nullptr;
};
