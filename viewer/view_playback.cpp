// CTyxView: playback on the schedule of a monotonic clock.
#include <QTimer>
#include <chrono>

#include "viewer/tyx_view.h"

namespace {

const PlaybackClock& SteadyClock() {
    static const PlaybackClock steady;
    return steady;
}

} // namespace

int64_t PlaybackClock::Nanos() const {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void CTyxView::SetPlaybackClock(const PlaybackClock* clock) {
    m_clock = clock;
}

int64_t CTyxView::Now() const {
    const PlaybackClock& clock = m_clock ? *m_clock : SteadyClock();
    return clock.Nanos();
}

void CTyxView::TogglePlay() {
    ViewOptions next = m_options;
    next.playing = !next.playing;
    SetOptions(next);
}

void CTyxView::StopPlaying() {
    if (!m_options.playing)
        return;
    ViewOptions next = m_options;
    next.playing = false;
    SetOptions(next);
}

void CTyxView::SetFps(int32_t fps) {
    ViewOptions next = m_options;
    next.fps = fps;
    SetOptions(next);
}

// Frame 0 is the cycle shown now; the timer wakes when the next one is due.
void CTyxView::StartPlaying() {
    const CTyxDoc* doc = GetDocument();
    m_schedule = PlaybackSchedule{Now(), m_options.fps, doc ? doc->m_nCurCycle : 0};
    m_shownFrame = 0;
    AdvancePlayback();
}

void CTyxView::AdvancePlayback() {
    const CTyxDoc* doc = GetDocument();
    if (!m_options.playing || !doc)
        return;
    const int64_t now = Now();
    if (const int64_t frame = m_schedule.FrameAt(now); frame != m_shownFrame) {
        m_shownFrame = frame; // frames that came due while we were busy are skipped
        const int32_t cycle =
            CycleOfFrame(frame, m_schedule.startCycle, doc->m_nCycles, m_options.playback);
        if (cycle != doc->m_nCurCycle)
            Select(doc->m_nCurView, cycle);
    }
    const int64_t wait = m_schedule.NextFrameTime(now) - now;
    m_timer->start(int((wait + 999'999) / 1'000'000)); // never before the frame is due
}
