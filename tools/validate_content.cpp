// Checks every table, power level and start-scene asset; prints each problem with the file
// and field at fault. Exit status 0 when the content is clean.
//   validate_content [asset-root]
#include <cstdio>

#include "engine/core/Log.h"
#include "foundation/data/ContentLoader.h"
#include "foundation/data/ContentValidator.h"

int main(int argc, char** argv) {
    if (argc > 1) content::SetAssetRoot(argv[1]);
    eng::log::SetConsoleLevel(eng::log::Level::Error);
    auto report = content::ValidateAll();
    for (auto& w : report.warnings) std::printf("warning: %s\n", w.c_str());
    for (auto& e : report.errors) std::printf("%s\n", e.c_str());
    std::printf("%s: %zu problem(s) in %s\n", report.ok() ? "ok" : "FAILED", report.errors.size(),
                content::AssetRoot().c_str());
    return report.ok() ? 0 : 1;
}
