/*
 * Puts Record in place as the message box hook while a recorder lives, and restores the earlier
 * hook afterwards.
 */
#include "message_box_recorder.h"

namespace {
// Record is static and finds its recorder here, so recorders must not overlap.
MessageBoxRecorder* g_recorder = nullptr;
}

MessageBoxRecorder::MessageBoxRecorder(int answer)
    : m_answer(answer), m_previous(AfxSetMessageBoxHook(&MessageBoxRecorder::Record)) {
    g_recorder = this;
}

MessageBoxRecorder::~MessageBoxRecorder() {
    AfxSetMessageBoxHook(m_previous);
    g_recorder = nullptr;
}

int MessageBoxRecorder::Record(const MessageBoxRequest& request) {
    g_recorder->m_boxes.push_back(
        {request.text, request.caption, request.type, request.owner != nullptr});
    return g_recorder->m_answer;
}
