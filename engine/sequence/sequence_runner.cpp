#include "engine/sequence/sequence_runner.hpp"

#include <algorithm>
#include <exception>

#include "engine/core/block_pool.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"

namespace engine {

SequenceRunner::~SequenceRunner() {
    // A sequence waiting on its own handle would otherwise keep itself alive.
    for (auto& rs : running_) {
        Finish(*rs);
        rs->runner = nullptr;  // handles may outlive the runner
    }
}

SequenceHandle SequenceHost::StartOwn(SequenceRunner& runner, Sequence sequence, SequencePhase phase) {
    return runner.StartOwn(std::move(sequence), *this, phase);
}

SequenceHandle SequenceRunner::StartOwn(Sequence sequence, SequenceHost& host, SequencePhase phase) {
    return Start(std::move(sequence), &host, phase, SequenceOwner());
}

SequenceHandle SequenceRunner::Start(Sequence sequence, SequenceHost* host, SequencePhase phase,
                                     SequenceOwner owner) {
    auto rs = std::allocate_shared<detail::RunningSequence>(block_pool::Allocator<detail::RunningSequence>());
    rs->host = host;
    rs->hostKey = host;
    rs->owner = std::move(owner);
    // The routine scheduler has no end-of-frame pass of its own: its last pass is after the frame.
    rs->phase =
        mode_ == Mode::Routines && phase == SequencePhase::EndOfFrame ? SequencePhase::AfterFrame : phase;
    SequenceHandle handle(rs);
    if (sequence.empty() || !rs->owner.alive()) {
        rs->finished = true;
        return handle;
    }
    rs->stack.push_back(std::move(sequence));
    rs->runner = this;
    rs->slot = running_.size();
    running_.push_back(rs);
    waits_.push_back(SequencePhase::Frame);
    if (host) {
        byHost_[host].push_back(rs.get());
        ++host->runningSequences_;
    }
    if (mode_ == Mode::Engine) {
        Step(*rs);
    } else {
        rs->waiting = Instruction{};
        rs->yieldTick = tick_;
        rs->yieldFrame = -1;  // a routine's first step waits only for its phase's next pass
    }
    return handle;
}

void SequenceRunner::Stop(const SequenceHandle& handle) {
    detail::RunningSequence* rs = handle.state().get();
    if (!rs || rs->finished) return;
    if (rs->executing) {
        rs->stopRequested = true;  // torn down once its step returns
        return;
    }
    Finish(*rs);
}

void SequenceRunner::StopAll(const SequenceHost* host) {
    if (!host || host->runningSequences_ == 0) return;
    auto it = byHost_.find(host);
    if (it == byHost_.end()) return;
    // Taken out first: ending a sequence destroys its frames, which may start or stop others.
    std::vector<detail::RunningSequence*> own = std::move(it->second);
    byHost_.erase(it);
    for (detail::RunningSequence* rs : own) {
        if (rs->finished) continue;
        if (rs->executing) {
            rs->stopRequested = true;
        } else {
            Finish(*rs);
        }
    }
}

void SequenceRunner::StopAll() {
    for (std::size_t i = 0; i < running_.size(); ++i) {
        detail::RunningSequence& rs = *running_[i];
        if (rs.finished) continue;
        if (rs.executing) {
            rs.stopRequested = true;
        } else {
            Finish(rs);
        }
    }
}

bool SequenceRunner::Orphaned(const detail::RunningSequence& rs) {
    return (rs.hostKey && !rs.host) || !rs.owner.alive();
}

void SequenceRunner::MarkFinished(detail::RunningSequence& rs) {
    if (rs.finished) return;
    rs.finished = true;
    // A host that is gone has nobody left to ask it.
    if (SequenceHost* host = rs.host.get()) --host->runningSequences_;
    if (SequenceRunner* runner = rs.runner) {
        runner->waits_[rs.slot] = ENDED;
        ++runner->ended_;
    }
}

void SequenceRunner::Finish(detail::RunningSequence& rs) {
    MarkFinished(rs);
    rs.waiting = Instruction{};
    // Destroying the frames ends nested sequences too, innermost first.
    while (!rs.stack.empty()) rs.stack.pop_back();
}

void SequenceRunner::Arm(detail::RunningSequence& rs, Instruction instruction) {
    rs.yieldFrame = Time::frameCount();
    rs.yieldTick = tick_;
    switch (instruction.kind) {
        case Instruction::Kind::Seconds:
            rs.waitUntil = Time::time() + instruction.seconds;
            break;
        case Instruction::Kind::RealSeconds:
            rs.waitUntil = Time::unscaledTime() + instruction.seconds;
            break;
        default:
            break;
    }
    if (mode_ == Mode::Engine) {
        switch (instruction.kind) {
            case Instruction::Kind::FixedUpdate:
                waits_[rs.slot] = SequencePhase::Physics;
                break;
            case Instruction::Kind::EndOfFrame:
                waits_[rs.slot] = SequencePhase::EndOfFrame;
                break;
            default:
                waits_[rs.slot] = SequencePhase::Frame;
                break;
        }
    }
    rs.waiting = std::move(instruction);
}

bool SequenceRunner::Ready(const detail::RunningSequence& rs, SequencePhase phase) const {
    if (rs.finished || rs.yieldTick >= tick_) return false;
    using K = Instruction::Kind;
    const Instruction& w = rs.waiting;
    if (mode_ == Mode::Routines) {
        if (rs.phase != phase) return false;
        switch (w.kind) {
            case K::Seconds:
                return Time::time() >= rs.waitUntil;
            case K::RealSeconds:
                return Time::unscaledTime() >= rs.waitUntil;
            case K::Until:
                return !w.predicate || w.predicate();
            case K::While:
                return !w.predicate || !w.predicate();
            case K::Handle:
                return !w.handle.IsRunning();
            default:
                return true;
        }
    }
    bool nextFrame = Time::frameCount() > rs.yieldFrame;
    switch (w.kind) {
        case K::NextFrame:
            return phase == SequencePhase::Frame && nextFrame;
        case K::Seconds:
            return phase == SequencePhase::Frame && nextFrame && Time::time() >= rs.waitUntil;
        case K::RealSeconds:
            return phase == SequencePhase::Frame && nextFrame && Time::unscaledTime() >= rs.waitUntil;
        case K::FixedUpdate:
            return phase == SequencePhase::Physics;
        case K::EndOfFrame:
            return phase == SequencePhase::EndOfFrame;
        case K::Until:
            return phase == SequencePhase::Frame && nextFrame && (!w.predicate || w.predicate());
        case K::While:
            return phase == SequencePhase::Frame && nextFrame && (!w.predicate || !w.predicate());
        case K::Handle:
            return phase == SequencePhase::Frame && !w.handle.IsRunning();
        case K::Nested:
            return false;
    }
    return false;
}

void SequenceRunner::Step(detail::RunningSequence& rs) {
    while (!rs.finished && !rs.stack.empty()) {
        if (Orphaned(rs)) {
            Finish(rs);
            return;
        }
        // Nothing changes the stack while its step runs (a stop waits for the step's end).
        Sequence& top = rs.stack.back();
        bool alive = false;
        rs.executing = true;
        try {
            alive = top.MoveNext();
        } catch (...) {
            rs.executing = false;
            Fail(rs, std::current_exception());
            return;
        }
        rs.executing = false;
        if (rs.stopRequested) {
            Finish(rs);
            return;
        }
        if (!alive) {
            rs.stack.pop_back();
            continue;  // the parent resumes at once
        }
        if (top.Current().kind == Instruction::Kind::Nested) {
            std::shared_ptr<Sequence> nested = top.TakeNested();
            if (nested && !nested->empty()) rs.stack.push_back(std::move(*nested));
            continue;  // a nested sequence's first step runs at once
        }
        Arm(rs, top.Current());
        return;
    }
    if (rs.stack.empty()) MarkFinished(rs);
}

void SequenceRunner::Fail(detail::RunningSequence& rs, std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Log::Error(std::string("Sequence ended by an exception: ") + e.what(), rs.host.object());
    } catch (...) {
        Log::Error("Sequence ended by an exception of unknown type", rs.host.object());
    }
    Finish(rs);
}

void SequenceRunner::Pass(SequencePhase phase) {
    ++tick_;
    ++passDepth_;
    // Sequences started during this pass wait for the next one.
    std::size_t count = running_.size();
    bool all = VisitsAll(phase);
    for (std::size_t i = 0; i < count; ++i) {
        if (waits_[i] == ENDED || (!all && waits_[i] != phase)) continue;
        // Kept by running_, which loses none of its sequences before the outermost pass ends.
        detail::RunningSequence* rs = running_[i].get();
        if (rs->executing) continue;
        if (Orphaned(*rs)) {
            Finish(*rs);
            continue;
        }
        // Routines of an inactive host wait. The engine's runner stops a host's sequences as it
        // goes inactive and starts none on an inactive one, so it need not ask.
        if (mode_ == Mode::Routines) {
            if (const SequenceHost* host = rs->host.get(); host && !host->isHostActive()) continue;
        }
        // Wait conditions run like a step: they may throw, and one that stops its own sequence
        // (or its host's) has it torn down once it returns, not destroyed while it runs.
        bool ready = false;
        rs->executing = true;
        try {
            ready = Ready(*rs, phase);
        } catch (...) {
            rs->executing = false;
            Fail(*rs, std::current_exception());
            continue;
        }
        rs->executing = false;
        if (rs->stopRequested) {
            Finish(*rs);
            continue;
        }
        if (ready) Step(*rs);
    }
    --passDepth_;
    if (passDepth_ == 0) Compact();
}

void SequenceRunner::Compact() {
    // Each compaction visits every sequence: it waits until that is a few visits per ended one.
    if (ended_ == 0 || ended_ * 4 < running_.size()) return;
    // The hosts' lists first, while the ended sequences they point at still exist.
    std::vector<const SequenceHost*> touched;
    for (std::size_t i = 0; i < running_.size(); ++i) {
        if (waits_[i] == ENDED && running_[i]->hostKey) touched.push_back(running_[i]->hostKey);
    }
    std::sort(touched.begin(), touched.end());
    touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
    for (const SequenceHost* host : touched) {
        auto list = byHost_.find(host);
        if (list == byHost_.end()) continue;  // that host's sequences were stopped together
        std::erase_if(list->second, [](const detail::RunningSequence* rs) { return rs->finished; });
        if (list->second.empty()) byHost_.erase(list);
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < running_.size(); ++i) {
        if (waits_[i] == ENDED) {
            running_[i]->runner = nullptr;  // a later stop through its handle has nothing to mark
            continue;
        }
        if (kept != i) {
            running_[i]->slot = kept;
            waits_[kept] = waits_[i];
            running_[kept] = std::move(running_[i]);
        }
        ++kept;
    }
    running_.resize(kept);
    waits_.resize(kept);
    ended_ = 0;
}

std::size_t SequenceRunner::runningCount() const {
    return running_.size() - ended_;
}

}  // namespace engine
