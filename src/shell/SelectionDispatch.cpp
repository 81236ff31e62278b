/*
 * Keeps one process-wide list of rows that editors fill and SelectionManager reads, first to bind
 * every row and later to look one up by name. Adding and removing lower-case the name themselves,
 * so a name occurs at most once and a linear search is enough.
 */
#include "shell/SelectionDispatch.h"

#include <algorithm>
#include <cctype>

namespace lacquerly {

std::vector<SelectionDispatch::Row>& SelectionDispatch::table() {
    // Constructed on the first call, so rows can be added during static initialisation whatever
    // the order of the source files.
    static std::vector<Row> rows;
    return rows;
}

void SelectionDispatch::AddRow(const std::string& groupName, Binder bind) {
    const std::string name = ToLower(groupName);
    for (Row& row : table())
        if (row.groupName == name) {
            row.bind = std::move(bind);
            return;
        }
    table().push_back({name, std::move(bind)});
}

void SelectionDispatch::RemoveRow(const std::string& groupName) {
    const std::string name = ToLower(groupName);
    std::erase_if(table(), [&](const Row& row) { return row.groupName == name; });
}

// Compares exactly, so a name with capitals finds nothing. The pointer goes into the vector:
// adding or removing rows may invalidate it.
const SelectionDispatch::Row* SelectionDispatch::Find(const std::string& lowerCaseName) {
    for (const Row& row : table())
        if (row.groupName == lowerCaseName) return &row;
    return nullptr;
}

const std::vector<SelectionDispatch::Row>& SelectionDispatch::rows() { return table(); }
void SelectionDispatch::ClearForTests() { table().clear(); }

std::string SelectionDispatch::ToLower(std::string text) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which
    // plain char can give for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace lacquerly
