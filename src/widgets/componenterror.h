#pragma once
// The error of an embedded control (picture, calendar, tree, browser): thrown by the control,
// reported by the application's error handler with its own fixed message.
#include <stdexcept>

namespace kavendro {

class ComponentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace kavendro
