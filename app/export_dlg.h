// File > Export: the current frame as PNG, the current view's cycles as an
// animated GIF or WebP, every view as one sheet PNG with its JSON, or the
// sprite in one HTML page; at the window's zoom, playback rate, colours and
// background. A progress dialog
// shows when it takes more than a moment; cancelling writes nothing.
#pragma once

#include <QDialog>

#include "viewer/doc_export.h"

class CTyxView;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class CExportDlg : public QDialog {
public:
    explicit CExportDlg(CTyxView& view, QWidget* parent = nullptr);

    // The settings the controls and the window give now.
    DocExportSettings Settings() const;
    // Exports with a progress dialog; the outcome also shows in ResultLine().
    DocExportOutcome Export();

    QRadioButton* KindButton(DocExportKind kind) const { return m_kinds[int(kind)]; }
    QCheckBox* BackgroundBox() const { return m_withBackground; }
    QLineEdit* PathEdit() const { return m_path; }
    QLabel* ResultLine() const { return m_result; }
    QPushButton* BrowseButton() const { return m_browse; }
    // What Browse offers: the chosen format's files first.
    QString BrowseFilter() const;

private:
    DocExportKind Kind() const;
    QString SuggestedPath() const;
    void SuggestPath();
    void Browse();
    void ShowOutcome(const DocExportSettings& settings, const DocExportOutcome& outcome);

    CTyxView& m_view;
    QRadioButton* m_kinds[kDocExportKinds] = {};
    QCheckBox* m_withBackground = nullptr;
    QLineEdit* m_path = nullptr;
    QPushButton* m_browse = nullptr;
    QLabel* m_result = nullptr;
};

void RunExportDialog(CTyxView& view, QWidget* parent);
