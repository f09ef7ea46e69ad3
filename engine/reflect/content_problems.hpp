#pragma once
// Problems found in authored content, each with the file and the field it concerns. A
// load reports them and goes on with defaults; the content check lists them all.
#include <string>
#include <vector>

namespace engine {

struct ContentProblem {
    std::string file;
    std::string field;  // empty when the problem concerns the whole file
    std::string message;

    // "file: field: message", or "file: message" without a field.
    std::string Text() const;
};

class ContentProblems {
  public:
    void Add(std::string file, std::string field, std::string message);
    void Append(const ContentProblems& other);
    const std::vector<ContentProblem>& all() const { return problems_; }
    bool empty() const { return problems_.empty(); }
    std::size_t size() const { return problems_.size(); }
    // Logs each problem as an error.
    void Log() const;

  private:
    std::vector<ContentProblem> problems_;
};

}  // namespace engine
