/*
 * Collects error texts in one list by installing Record as the error presenter, and takes it out
 * again in the destructor. The list is shared, so two objects alive together would see and clear
 * each other's texts.
 */
#include "tests/support/shown_errors.h"

#include "messages/message_report.h"

namespace {

std::vector<std::string> recorded;

ResultCode Record(const char* text) {
    recorded.push_back(text);
    return RC_OK;
}

}  // namespace

ShownErrors::ShownErrors() {
    recorded.clear();
    screenReady = true;
    SetErrorPresenter(Record);
}

ShownErrors::~ShownErrors() {
    screenReady = false;
    SetErrorPresenter(nullptr);
    recorded.clear();
}

const std::vector<std::string>& ShownErrors::texts() const { return recorded; }

std::string ShownErrors::Joined() const {
    std::string all;
    for (const std::string& text : recorded) all += (all.empty() ? "" : " | ") + text;
    return all;
}

void ShownErrors::clear() { recorded.clear(); }
