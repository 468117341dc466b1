// Pages that Ghostscript renders as grey maps, for the tests that look at
// what a printout or an EPS file shows.
#pragma once

#include <cstdlib>
#include <sstream>
#include <string>

// A page rendered by Ghostscript as a grey map.
struct GreyPage {
    int width = 0, height = 0;
    std::string pixels;
    // The grey of a dot, counted from the top-left corner.
    int Dot(int column, int row) const {
        return static_cast<unsigned char>(pixels[static_cast<std::size_t>(row) * width + column]);
    }
    // At 200 dots per inch, the grey at a point of the page in thousandths
    // of an inch (five to a dot) from its lower-left corner.
    int At(int x, int y) const { return Dot(x / 5, height - 1 - y / 5); }
};

// A binary grey map ("P5"), its comment lines skipped.
inline GreyPage ReadGreyMap(const std::string& data) {
    std::istringstream in(data);
    std::string words[4];
    for (std::string& word : words) {
        while (in >> std::ws && in.peek() == '#') std::getline(in, word);
        in >> word;
    }
    in.get();
    GreyPage page;
    page.width = std::atoi(words[1].c_str());
    page.height = std::atoi(words[2].c_str());
    page.pixels = data.substr(static_cast<std::size_t>(in.tellg()));
    return page;
}
