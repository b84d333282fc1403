// Records the message boxes a test causes instead of showing them.
#pragma once

#include <string>
#include <vector>

#include "framework/message_box.h"

struct RecordedBox {
    std::string text;
    std::string caption;
    UINT type;
    // Whether the request named an owner; the pointer itself is not kept.
    bool owned;
};

class MessageBoxRecorder : public MessageBoxAnswerer {
public:
    explicit MessageBoxRecorder(int answer = IDOK);
    ~MessageBoxRecorder() override;
    // A copy's destructor would put the previous answerer back too early.
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

    const std::vector<RecordedBox>& boxes() const { return m_boxes; }

    int Answer(const MessageBoxRequest& request) override;

private:
    std::vector<RecordedBox> m_boxes;
    int m_answer;
    // Put back by the destructor, so nested recorders must end in reverse order.
    MessageBoxAnswerer* m_previous;
};
