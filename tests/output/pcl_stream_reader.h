// Reads a PCL 5 print stream back into its parts for the tests: PCL escape
// sequences (each parameterised command on its own, "&l2A" for ESC & l 2 A),
// form feeds, and the HP-GL/2 instructions between ESC % 1 B and ESC % 0 A
// (mnemonic and parameters; a label's text up to its terminator).
#pragma once

#include <cctype>
#include <string>
#include <vector>

struct PclToken {
    enum Kind { ESCAPE, FORM_FEED, HPGL, TEXT };
    Kind kind = TEXT;
    std::string command;     // "E", "&l2A", "%1B"; an HP-GL/2 mnemonic "PA"
    std::string parameters;  // HP-GL/2 parameters as written, or a label's text
};

namespace pcl_reader_detail {

inline bool IsTerminator(char c) {
    return c >= '@' && c <= '^';
}
inline bool IsParameterised(char c) {
    return c >= '!' && c <= '/';
}
inline bool IsGroup(char c) {
    return c >= '`' && c <= '~';
}

// ESC & l 1 o 2 A reads as "&l1O" and "&l2A".
inline std::size_t ReadEscape(const std::string& s, std::size_t i, std::vector<PclToken>& out) {
    ++i;  // the escape character
    if (i >= s.size()) return i;
    if (!IsParameterised(s[i])) {
        out.push_back({PclToken::ESCAPE, std::string(1, s[i]), ""});
        return i + 1;
    }
    std::string prefix(1, s[i++]);
    if (i < s.size() && IsGroup(s[i]) && !std::isdigit(static_cast<unsigned char>(s[i])))
        prefix += s[i++];
    for (;;) {
        std::string value;
        while (i < s.size() && (std::isdigit(static_cast<unsigned char>(s[i])) || s[i] == '-' ||
                                s[i] == '+' || s[i] == '.'))
            value += s[i++];
        if (i >= s.size()) return i;
        char c = s[i++];
        bool last = IsTerminator(c);
        out.push_back(
            {PclToken::ESCAPE,
             prefix + value + static_cast<char>(std::toupper(static_cast<unsigned char>(c))), ""});
        if (last) return i;
    }
}

inline std::size_t ReadHpgl(const std::string& s, std::size_t i, std::vector<PclToken>& out,
                            char& terminator) {
    std::string mnemonic = s.substr(i, 2);
    i += 2;
    if (mnemonic == "LB") {
        std::size_t end = s.find(terminator, i);
        if (end == std::string::npos) end = s.size();
        out.push_back({PclToken::HPGL, mnemonic, s.substr(i, end - i)});
        return end == s.size() ? end : end + 1;
    }
    if (mnemonic == "DT" && i < s.size()) {
        terminator = s[i];
        std::size_t end = i + 1;
        while (end < s.size() &&
               (s[end] == ',' || std::isdigit(static_cast<unsigned char>(s[end]))))
            ++end;
        out.push_back({PclToken::HPGL, mnemonic, s.substr(i, end - i)});
        return end;
    }
    std::size_t end = i;
    while (end < s.size() && !std::isalpha(static_cast<unsigned char>(s[end])) && s[end] != ';' &&
           s[end] != '\n' && s[end] != '\033')
        ++end;
    out.push_back({PclToken::HPGL, mnemonic, s.substr(i, end - i)});
    return end;
}

}  // namespace pcl_reader_detail

inline std::vector<PclToken> ReadPclStream(const std::string& s) {
    using namespace pcl_reader_detail;
    std::vector<PclToken> out;
    bool inHpgl = false;
    char terminator = '\003';
    std::size_t i = 0;
    while (i < s.size()) {
        char c = s[i];
        if (c == '\033') {
            i = ReadEscape(s, i, out);
            const std::string& last = out.empty() ? std::string() : out.back().command;
            if (last == "%1B") inHpgl = true;
            if (last == "%0A") inHpgl = false;
        } else if (c == '\f') {
            out.push_back({PclToken::FORM_FEED, "", ""});
            ++i;
        } else if (inHpgl && std::isalpha(static_cast<unsigned char>(c)) && i + 1 < s.size() &&
                   std::isalpha(static_cast<unsigned char>(s[i + 1]))) {
            i = ReadHpgl(s, i, out, terminator);
        } else if (inHpgl && (c == ';' || c == '\n' || c == ' ')) {
            ++i;
        } else {
            out.push_back({PclToken::TEXT, std::string(1, c), ""});
            ++i;
        }
    }
    return out;
}
