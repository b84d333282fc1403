// Framework use only: the widgets the framework makes tell their CWnd when
// they go, so that child windows are torn down before their parents and
// frames and views can delete themselves.
#pragma once

#include <QWidget>

class CWnd;

class WidgetLink {
public:
    explicit WidgetLink(CWnd* owner) : m_owner(owner) {}
    CWnd* Owner() const { return m_owner; }
    void Unlink() { m_owner = nullptr; }

protected:
    // Call first thing in the widget's destructor.
    void ReleaseOwner();
    // A close box or close request: the owner's OnClose runs once the event
    // is over, since it may destroy the widget that is still handling it.
    void AskOwnerToClose(QWidget* self);

private:
    CWnd* m_owner;
};

// The plain window of CWnd::CreateEx and of views: painting, sizing and
// closing go to the CWnd.
class WndWidget : public QWidget, public WidgetLink {
public:
    WndWidget(CWnd* owner, QWidget* parent);
    ~WndWidget() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};
