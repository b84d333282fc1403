#include <map>
#include <ostream>

#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "cli/output_clash.h"
#include "cli/pack_batch.h"
#include "cli/pack_diagnosis.h"
#include "cli/pack_one.h"
#include "cli/pack_progress.h"
#include "cli/pack_report.h"
#include "cli/sprite_sources.h"
#include "export/depfile.h"
#include "platform/file.h"
#include "platform/interrupt.h"
#include "platform/memory_reuse.h"
#include "platform/thread_pool.h"

namespace {

// Two sprites of one batch must not write the same file.
bool OutputsDistinct(const std::vector<CreateValues>& sprites, std::ostream& err) {
    std::map<std::string, std::string> seen;
    for (const CreateValues& v : sprites) {
        // emplace leaves an existing entry alone, so when nothing was added `at` names the sprite
        // that claimed the path first.
        const auto [at, added] = seen.emplace(OutputPathOf(v), v.baseFileName);
        if (!added) {
            err << at->second << " and " << v.baseFileName << " would both be packed into "
                << at->first << '\n';
            return false;
        }
    }
    return true;
}

// One sprite's member files and output, named and identified.
struct SpriteFiles {
    std::vector<NamedFile> members;
    std::vector<FileIdentity> memberIds;
    NamedFile output;
    FileIdentity outputId;
};

SpriteFiles FilesOf(const CreateValues& v) {
    SpriteFiles files;
    std::vector<MemberName> names;
    if (ComposeSourceMembers(v, &names))
        for (const MemberName& name : names) {
            files.members.push_back(
                {ResolvePathIgnoringCase(name.path.c_str()), DescribeMember(name)});
            files.memberIds.push_back(IdentifyFile(files.members.back().path));
        }
    const std::string output = OutputPathOf(v);
    files.output = {output, "the output " + output};
    files.outputId = IdentifyFile(output);
    return files;
}

// No sprite of the batch may write over a member file that one of them
// reads. The files are looked up on the pool: one by one, a batch of 1,000
// spent more on it than on anything else before its first sprite started.
bool OutputsSpareTheMembers(const std::vector<CreateValues>& sprites, ThreadPool& pool,
                            std::ostream& err) {
    std::vector<SpriteFiles> perSprite(sprites.size());
    pool.ForEach(sprites.size(), [&](size_t i) { perSprite[i] = FilesOf(sprites[i]); });
    std::vector<NamedFile> members;
    std::vector<FileIdentity> memberIds;
    std::vector<NamedFile> outputs;
    std::vector<FileIdentity> outputIds;
    for (SpriteFiles& files : perSprite) {
        members.insert(members.end(), files.members.begin(), files.members.end());
        memberIds.insert(memberIds.end(), files.memberIds.begin(), files.memberIds.end());
        outputs.push_back(std::move(files.output));
        outputIds.push_back(std::move(files.outputId));
    }
    const std::string clash = FindOutputClash(members, memberIds, outputs, outputIds);
    if (clash.empty())
        return true;
    err << clash << '\n';
    return false;
}

ProgressMode ModeFor(const PackOptions& options) {
    if (options.quiet)
        return ProgressMode::Quiet;
    return options.sprites.size() > 1 && StandardOutputIsTerminal() ? ProgressMode::Bar
                                                                    : ProgressMode::Lines;
}

// The pool of `-j N`, kept until the process ends: its workers are then
// ended with it, where joining them one by one would unmap each one's stack
// in turn, which costs more than a small batch's packing.
ThreadPool& PoolOf(const PackOptions& options) {
    if (options.threads == 0)
        return ThreadPool::Shared();
    static ThreadPool* pool = nullptr;
    // A pool of another size replaces the kept one. The static pointer has no lock, so this must
    // be called from one thread at a time.
    if (!pool || pool->Threads() != options.threads) {
        delete pool;
        pool = new ThreadPool(options.threads);
    }
    return *pool;
}

std::vector<PackOutcome> PackAll(const PackOptions& options,
                                 const std::vector<std::string>& depfiles, PackProgress& progress) {
    std::vector<PackOutcome> outcomes(options.sprites.size());
    ThreadPool& pool = PoolOf(options);
    pool.ForEach(options.sprites.size(), [&](size_t i) {
        if (InterruptRequested()) {
            progress.Skipped(i);
            return;
        }
        outcomes[i] = PackBatchSprite(options, i, depfiles[i]);
        if (outcomes[i].unchanged) { // counted on the bar, no line
            progress.Finished(i, true, std::string(), options.sprites[i].baseFileName);
            return;
        }
        progress.Finished(i, outcomes[i].ok, outcomes[i].output, options.sprites[i].baseFileName);
    });
    return outcomes;
}

// The check's problems of the sprites packed all the same, in input order
// (a sprite that failed says why in its failure).
void ReportWarnings(const std::vector<PackOutcome>& outcomes, std::ostream& err) {
    for (const PackOutcome& o : outcomes)
        if (o.ok)
            err << o.warnings;
}

// One failure as it stands alone, several named in a summary.
void ReportFailures(const std::vector<PackOutcome>& outcomes, std::ostream& err) {
    std::vector<const PackOutcome*> failed;
    // The test for an empty text leaves out sprites that were skipped by an interrupt, since they
    // did not fail.
    for (const PackOutcome& o : outcomes)
        if (!o.ok && !o.failure.empty())
            failed.push_back(&o);
    if (failed.empty())
        return;
    // Goes by the size of the batch, not the number of failures: one failure among 200 sprites
    // still gets the summary line.
    if (outcomes.size() == 1) {
        err << failed.front()->failure << '\n';
        return;
    }
    err << failed.size() << " of " << outcomes.size() << " sprites failed:\n";
    for (const PackOutcome* o : failed)
        err << "- " << o->failure << '\n';
}

// Every output of the batch depends on every member any of them read: the
// one depfile a build step that runs the whole batch takes.
int WriteDepfileFor(const PackOptions& options, const std::vector<PackOutcome>& outcomes,
                    std::ostream& err) {
    std::vector<std::string> outputs = options.depfileTargets;
    std::vector<std::string> reads;
    for (const PackOutcome& o : outcomes) {
        outputs.push_back(o.output);
        reads.insert(reads.end(), o.reads.begin(), o.reads.end());
    }
    const ExportResult r = WriteDepfile(options.depfile, outputs, reads);
    if (r.ok())
        return kExitOk;
    err << "cannot write the depfile " << options.depfile << ": " << ExportStatusText(r.status)
        << '\n';
    return kExitFailed;
}

} // namespace

int RunPack(const PackOptions& options, std::ostream& out, std::ostream& err) {
    std::vector<std::string> depfiles;
    if (!OutputsDistinct(options.sprites, err) ||
        !OutputsSpareTheMembers(options.sprites, PoolOf(options), err) ||
        !PlanDepfiles(options, &depfiles, err))
        return kExitUsage;
    const DeferInterrupts defer; // sprites being packed finish; none starts after Ctrl+C
    if (options.sprites.size() > 1)
        KeepFreedMemoryForReuse();
    PackProgress progress(ModeFor(options), options.sprites.size(), out, err);
    const std::vector<PackOutcome> outcomes = PackAll(options, depfiles, progress);
    progress.Close();
    ReportWarnings(outcomes, err);
    for (const PackOutcome& o : outcomes)
        if (!options.quiet)
            out << o.notes;
    ReportFailures(outcomes, err);
    std::string reportError;
    const bool reported =
        options.report.empty() || WritePackReport(options, depfiles, outcomes, &reportError);
    if (!reported)
        err << reportError << '\n';
    size_t packed = 0;
    for (const PackOutcome& o : outcomes)
        packed += o.ok;
    if (InterruptRequested()) {
        err << "interrupted: " << packed << " of " << outcomes.size() << " sprites packed\n";
        out.flush();
        err.flush();
        EndByDeferredInterrupt();
    }
    if (packed != outcomes.size() || !reported)
        return kExitFailed;
    return options.depfile.empty() ? kExitOk : WriteDepfileFor(options, outcomes, err);
}
