#include "cli/depfile_reading.h"

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Splits the text into its words, undoing the escapes; a word that ends the
// targets keeps its ':' so the caller can find the rule's separator.
class DepfileWords {
public:
    explicit DepfileWords(const std::string& text) : m_text(text) {}

    std::vector<std::string> All() {
        while (m_at < m_text.size())
            Step();
        EndWord();
        return m_words;
    }

private:
    void Step() {
        const char c = m_text[m_at];
        if (c == '\\') {
            Backslashes();
            return;
        }
        ++m_at;
        if (c == '$' && m_at < m_text.size() && m_text[m_at] == '$')
            ++m_at;
        if (IsBlank(c))
            EndWord();
        else
            m_word.push_back(c);
    }

    // A run of backslashes: before a line break it continues the line,
    // before a space or '#' half of them stay and an odd one escapes it.
    void Backslashes() {
        size_t count = 0;
        while (m_at < m_text.size() && m_text[m_at] == '\\') {
            ++count;
            ++m_at;
        }
        const char next = m_at < m_text.size() ? m_text[m_at] : '\0';
        if (next == '\n' ||
            (next == '\r' && m_at + 1 < m_text.size() && m_text[m_at + 1] == '\n')) {
            m_word.append(count - 1, '\\');
            m_at += next == '\r' ? 2 : 1;
            EndWord();
            return;
        }
        if (next != ' ' && next != '#') {
            m_word.append(count, '\\');
            return;
        }
        m_word.append(count / 2, '\\');
        if (count % 2 == 1) {
            m_word.push_back(next);
            ++m_at;
        }
    }

    void EndWord() {
        if (!m_word.empty())
            m_words.push_back(std::move(m_word));
        m_word.clear();
    }

    const std::string& m_text;
    size_t m_at = 0;
    std::string m_word;
    std::vector<std::string> m_words;
};

} // namespace

bool ParseDepfileText(const std::string& text, std::vector<std::string>* outputs,
                      std::vector<std::string>* inputs) {
    bool inTargets = true;
    for (std::string& word : DepfileWords(text).All()) {
        if (!inTargets) {
            inputs->push_back(std::move(word));
            continue;
        }
        if (word.back() == ':') {
            inTargets = false;
            word.pop_back();
        }
        if (!word.empty())
            outputs->push_back(std::move(word));
    }
    return !inTargets && !outputs->empty();
}
