#include "store/templatefill.h"

#include <algorithm>

namespace gu {

namespace {

namespace mustache = kainjow::mustache;

// The entries a template can use for one field besides its own name.
std::string FieldOf(const std::string& name) {
    for (const char* ending : {"_set", "_raw", "_whole", "_dec1", "_rand", "_dec3", "_date"}) {
        const std::string e = ending;
        if (name.size() > e.size() && name.compare(name.size() - e.size(), e.size(), e) == 0)
            return name.substr(0, name.size() - e.size());
    }
    return name;
}

// The usual context, keeping every name it could not find, with the table
// whose record (or totals) was innermost when it was asked for.
class CheckedContext : public mustache::context<std::string> {
public:
    CheckedContext(const mustache::data& root, std::map<const mustache::data*, std::string> owners,
                   const TableColumns& columns, std::vector<MissingField>& missing)
        : context(&root), owners_(std::move(owners)), columns_(columns), missing_(missing) {
        stack_.push_back(&root);
    }
    void push(const mustache::data* data) override {
        context::push(data);
        stack_.push_back(data);
    }
    void pop() override {
        context::pop();
        stack_.pop_back();
    }
    const mustache::data* get(const std::string& name) const override {
        const mustache::data* found = context::get(name);
        if (found || name.rfind("picture_", 0) == 0) return found;
        const std::string table = innermostTable();
        const std::string field = FieldOf(name);
        const auto known = columns_.find(table);
        if (known == columns_.end() || std::find(known->second.begin(), known->second.end(), field) == known->second.end())
            missing_.push_back({table, field});
        return found;
    }

private:
    std::string innermostTable() const {
        for (auto it = stack_.rbegin(); it != stack_.rend(); ++it)
            if (auto owner = owners_.find(*it); owner != owners_.end()) return owner->second;
        return {};
    }
    std::map<const mustache::data*, std::string> owners_;
    const TableColumns& columns_;
    std::vector<const mustache::data*> stack_;
    std::vector<MissingField>& missing_;
};

}  // namespace

std::string FillTemplate(mustache::mustache& tmpl, const mustache::data& data, const std::vector<std::string>& tables,
                         const TableColumns& columns, std::vector<MissingField>& missing) {
    // Which table each record and each totals object is of.
    std::map<const mustache::data*, std::string> owners;
    if (!tables.empty()) owners[&data] = tables.front();
    for (const std::string& table : tables) {
        if (const mustache::data* rows = data.get(table); rows && rows->is_list())
            for (const mustache::data& row : rows->list_value()) owners[&row] = table;
        if (const mustache::data* totals = data.get(table + "_total")) owners[totals] = table;
    }
    CheckedContext context(data, std::move(owners), columns, missing);
    return tmpl.render(context);
}

}  // namespace gu
