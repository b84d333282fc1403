/*
 * Opens, shows and closes the documents of one type. Opening runs the three factories, ties view
 * to document, and loads the file while the window is still hidden, so a failed load can be undone
 * unseen. The template owns its documents in m_docs, and they leave it by one path:
 * CDocument::OnCloseDocument destroys the windows and then calls back RemoveDocument.
 */
#include "framework/doc_template.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "framework/document.h"
#include "framework/mdi_frame.h"
#include "framework/view.h"
#include "framework/win_app.h"

namespace {

// The application's main window as the framework's frame, or null.
CMDIFrameWnd* MainFrameWindow() {
    CWinApp* app = AfxGetApp();
    return app ? dynamic_cast<CMDIFrameWnd*>(app->m_pMainWnd.data()) : nullptr;
}

} // namespace

QMdiArea* MainMdiArea() {
    CWinApp* app = AfxGetApp();
    auto* main = app ? qobject_cast<QMainWindow*>(app->m_pMainWnd.data()) : nullptr;
    return main ? qobject_cast<QMdiArea*>(main->centralWidget()) : nullptr;
}

CMultiDocTemplate::CMultiDocTemplate(const char* docString, QIcon icon, DocFactory newDoc,
                                     FrameFactory newFrame, ViewFactory newView)
    : m_strDocString(docString), m_icon(std::move(icon)), m_newDoc(newDoc), m_newFrame(newFrame),
      m_newView(newView) {}

CMultiDocTemplate::~CMultiDocTemplate() {
    // Runs here, while m_docs is still alive, because each closing document calls back into
    // RemoveDocument.
    CloseAllDocuments();
}

CDocument* CMultiDocTemplate::OpenDocumentFile(const char* lpszPathName) {
    m_docs.emplace_back(m_newDoc());
    CDocument* doc = m_docs.back().get();
    // Must be set before loading: OnCloseDocument finds its way back to RemoveDocument through it,
    // also after a failed load.
    doc->m_pDocTemplate = this;
    QMdiSubWindow* frame = MakeFrame(doc);
    const bool opened = doc->OnOpenDocument(lpszPathName) != FALSE;
    // Told of failures too, and before the document is closed, so the pointer is still valid.
    if (CMDIFrameWnd* main = MainFrameWindow())
        main->OnDocumentOpened(doc, lpszPathName, opened);
    if (!opened) {
        doc->OnCloseDocument(); // takes the window along; never shown
        return nullptr;
    }
    // Comes after the success check, so a file that failed to open does not enter the recent-file
    // list.
    doc->SetPathName(lpszPathName);
    ShowFrame(frame);
    return doc;
}

QMdiSubWindow* CMultiDocTemplate::CreateNewFrame(CDocument* pDoc) {
    return ShowFrame(MakeFrame(pDoc));
}

QMdiSubWindow* CMultiDocTemplate::MakeFrame(CDocument* pDoc) {
    QMdiSubWindow* frame = m_newFrame();
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->setWindowIcon(m_icon);
    CView* view = m_newView();
    // The view goes into its window first, because AddView sets window titles through the view's
    // parent frame.
    frame->setWidget(view);
    pDoc->AddView(view);
    if (CMDIFrameWnd* main = MainFrameWindow())
        main->OnViewMade(view);
    return frame;
}

QMdiSubWindow* CMultiDocTemplate::ShowFrame(QMdiSubWindow* frame) {
    QMdiArea* area = MainMdiArea();
    if (area) {
        area->addSubWindow(frame);
        // A viewport of 1200 x 800 gives a window of 900 x 600.
        frame->resize(area->viewport()->size() * 3 / 4); // large, not the view's small hint
    }
    frame->show();
    // The cast relies on MakeFrame having put a CView into the frame.
    static_cast<CView*>(frame->widget())->OnInitialUpdate();
    if (area)
        area->setActiveSubWindow(frame);
    return frame;
}

CDocument* CMultiDocTemplate::FindDocument(const char* lpszPathName) const {
    for (const auto& doc : m_docs)
        if (doc->GetPathName() == lpszPathName)
            return doc.get();
    return nullptr;
}

void CMultiDocTemplate::CloseAllDocuments() {
    // Ends only because OnCloseDocument removes the document from m_docs; an override has to keep
    // doing that.
    while (!m_docs.empty())
        m_docs.back()->OnCloseDocument();
}

void CMultiDocTemplate::RemoveDocument(CDocument* pDoc) {
    std::erase_if(m_docs, [pDoc](const auto& doc) { return doc.get() == pDoc; });
}

bool CMultiDocTemplate::GetDocString(CString& rString, DocStringIndex index) const {
    const QStringList fields = QString::fromStdString(m_strDocString.str()).split('\n');
    // A field past the end of the string counts as empty, so the result is false for it.
    rString = index < fields.size() ? fields[index].toStdString() : std::string();
    return !rString.IsEmpty();
}
