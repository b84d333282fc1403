#include "container/buffered_engine.h"

#include <new>

namespace {

std::unique_ptr<char[]> NewStreamBuffer() {
    return std::unique_ptr<char[]>(new (std::nothrow) char[BufferedFileEngine::kStreamBuffer]);
}

// Without a buffer of its own the stream keeps stdio's default.
void Buffer(FILE* stream, std::unique_ptr<char[]>& buffer) {
    if (!buffer)
        buffer = NewStreamBuffer();
    if (buffer)
        std::setvbuf(stream, buffer.get(), _IOFBF, BufferedFileEngine::kStreamBuffer);
}

} // namespace

int BufferedFileEngine::FillInput() {
    BufferStreams();
    return ZlibEngine::FillInput();
}

// The first pass of a run reads before anything else touches either file,
// so setvbuf is still allowed on both.
void BufferedFileEngine::BufferStreams() {
    if (m_pIn && m_pIn != m_bufferedIn) {
        Buffer(m_pIn, m_inStreamBuffer);
        m_bufferedIn = m_pIn;
    }
    if (m_pOut && m_pOut != m_bufferedOut) {
        Buffer(m_pOut, m_outStreamBuffer);
        m_bufferedOut = m_pOut;
    }
}
