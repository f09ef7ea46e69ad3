/*
 * Gathers content problems in the order they are added and writes each to the log as one line of
 * text.
 */
#include "engine/reflect/content_problems.hpp"

#include "engine/core/log.hpp"

namespace engine {

std::string ContentProblem::Text() const {
    if (field.empty()) return file + ": " + message;
    return file + ": " + field + ": " + message;
}

void ContentProblems::Add(std::string file, std::string field, std::string message) {
    problems_.push_back({std::move(file), std::move(field), std::move(message)});
}

void ContentProblems::Append(const ContentProblems& other) {
    problems_.insert(problems_.end(), other.problems_.begin(), other.problems_.end());
}

void ContentProblems::Log() const {
    // The engine:: prefix is needed because inside this method plain Log names the method itself.
    for (const ContentProblem& p : problems_) engine::Log::Error(p.Text());
}

}  // namespace engine
