#include "content_validation.hpp"

#include <cstdio>

#include "engine/assets/content_check.hpp"

int ValidateContent() {
    engine::ContentCatalogue catalogue(engine::ContentDirectory());
    engine::ContentCheck check = engine::CheckContent(catalogue);
    for (const engine::ContentProblem& problem : check.problems.all()) {
        std::fprintf(stderr, "%s\n", problem.Text().c_str());
    }
    std::printf("content %s: %zu assets checked, %zu problems\n", catalogue.directory().string().c_str(),
                check.assets, check.problems.size());
    return check.problems.empty() ? 0 : 1;
}
