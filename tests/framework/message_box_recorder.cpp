/*
 * Answers message boxes for as long as a recorder lives, noting each request and returning one
 * fixed answer.
 */
#include "message_box_recorder.h"

MessageBoxRecorder::MessageBoxRecorder(int answer)
    : m_answer(answer), m_previous(SetMessageBoxAnswerer(this)) {}

MessageBoxRecorder::~MessageBoxRecorder() {
    SetMessageBoxAnswerer(m_previous);
}

int MessageBoxRecorder::Answer(const MessageBoxRequest& request) {
    m_boxes.push_back({request.text, request.caption, request.type, request.owner != nullptr});
    return m_answer;
}
