// Catches the errors the program shows: while one of these lives, the
// screen counts as ready and every ShowError text is recorded instead of
// drawn.
#pragma once

#include <string>
#include <vector>

class ShownErrors {
public:
    ShownErrors();
    ~ShownErrors();
    ShownErrors(const ShownErrors&) = delete;
    ShownErrors& operator=(const ShownErrors&) = delete;

    const std::vector<std::string>& texts() const;
    std::size_t size() const { return texts().size(); }
    bool empty() const { return texts().empty(); }
    const std::string& operator[](std::size_t i) const { return texts()[i]; }
    // Every text, in order, joined by " | ".
    std::string Joined() const;
    void clear();
};
