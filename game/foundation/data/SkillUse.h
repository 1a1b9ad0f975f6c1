// Which skill components the power levels reach: the templates their spawn records name, and
// the templates those name in turn (an explosion a charge hands over to). Feeds the content
// rule that every skill component is used by some level: a built one that no level reaches is
// an error, one not built yet a warning.
#pragma once
#include <set>
#include <string>
#include <vector>

struct CharacterInfo;

namespace content {

struct ValidationReport;

class SkillUse {
public:
    void AddLevel(const CharacterInfo& info);
    void Report(ValidationReport& report) const;
    const std::set<std::string>& used() const { return used_; }

private:
    void AddTemplate(const std::string& path);
    std::set<std::string> used_;
    std::set<std::string> visited_;
};

}  // namespace content
