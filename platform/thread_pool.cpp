/*
 * Runs a counted set of task calls on worker threads and the calling thread together. ForEach puts
 * a batch on its own stack, queues a pointer to it and wakes the workers; everyone then draws
 * indices from the batch's atomic counter until it passes the count. The pool's mutex guards the
 * queue, the stop flag and the number of workers inside a batch, the batch's mutex its finished
 * count and first error. ForEach leaves only when the batch is done, out of the queue and free of
 * workers.
 */
#include "platform/thread_pool.h"

#include <atomic>
#include <exception>
#include <optional>
#include <string>

NumberSetting ThreadCountSetting() {
    return ReadNumberSetting("TYX_THREADS", 1, kMostThreads);
}

unsigned DefaultThreadCount() {
    if (const std::optional<uint64_t> asked = ThreadCountSetting().value)
        return static_cast<unsigned>(*asked);
    unsigned hardware = std::thread::hardware_concurrency();
    return hardware ? hardware : 1;
}

struct ThreadPool::Batch {
    Batch(std::size_t n, const std::function<void(std::size_t)>& t) : count(n), task(t) {}
    const std::size_t count;
    const std::function<void(std::size_t)>& task;
    // Runs past count, since each thread that finds nothing left has still added one; compare with
    // >=, not ==.
    std::atomic<std::size_t> next{0};
    std::mutex mutex;
    std::condition_variable finished;
    std::size_t done = 0; // guarded by mutex
    std::exception_ptr error;
    std::size_t workers = 0; // inside RunClaimed; guarded by the pool's mutex
};

ThreadPool::ThreadPool(unsigned threads) {
    // Starts at 1 for the caller: 4 starts three workers, 0 and 1 start none.
    for (unsigned i = 1; i < threads; ++i)
        m_workers.emplace_back([this] { WorkerLoop(); });
}

ThreadPool::~ThreadPool() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    for (auto& worker : m_workers)
        worker.join();
}

ThreadPool& ThreadPool::Shared() {
    static ThreadPool pool(DefaultThreadCount());
    return pool;
}

// Claims indices of `batch` until none is left; counts each one finished.
void ThreadPool::RunClaimed(Batch& batch) {
    for (;;) {
        std::size_t i = batch.next.fetch_add(1);
        if (i >= batch.count)
            return;
        std::exception_ptr error;
        try {
            batch.task(i);
        } catch (...) {
            error = std::current_exception();
        }
        std::lock_guard lock(batch.mutex);
        if (error && !batch.error)
            batch.error = error;
        if (++batch.done == batch.count)
            batch.finished.notify_all();
    }
}

void ThreadPool::WorkerLoop() {
    for (;;) {
        Batch* batch = nullptr;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            // Stopping alone does not end a worker: batches still queued are worked off first.
            if (m_queue.empty())
                return;
            batch = m_queue.front();
            // Every index claimed: nothing left for other workers here.
            if (batch->next.load() >= batch->count) {
                m_queue.pop_front();
                continue;
            }
            // Counted in the same lock that found the batch queued; otherwise ForEach could erase
            // it, see no workers and return while this one is about to enter.
            ++batch->workers;
        }
        RunClaimed(*batch);
        std::lock_guard lock(m_mutex);
        if (--batch->workers == 0)
            m_left.notify_all();
    }
}

void ThreadPool::ForEach(std::size_t count, const std::function<void(std::size_t)>& task) {
    if (count == 0)
        return;
    Batch batch(count, task);
    if (!m_workers.empty() && count > 1) {
        {
            std::lock_guard lock(m_mutex);
            m_queue.push_back(&batch);
        }
        m_wake.notify_all();
    }
    RunClaimed(batch);
    {
        std::unique_lock lock(batch.mutex);
        batch.finished.wait(lock, [&] { return batch.done == batch.count; });
    }
    {
        // No worker may still hold the batch once this returns: it lives
        // here, and what it holds is released on the caller's thread.
        std::unique_lock lock(m_mutex);
        // May find nothing: a worker that saw every index claimed has then popped the batch
        // already.
        for (auto it = m_queue.begin(); it != m_queue.end(); ++it)
            if (*it == &batch) {
                m_queue.erase(it);
                break;
            }
        m_left.wait(lock, [&] { return batch.workers == 0; });
    }
    if (batch.error)
        std::rethrow_exception(batch.error);
}
