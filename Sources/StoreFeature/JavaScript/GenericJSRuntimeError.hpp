#pragma once

#include <stdexcept>
#include <string>

namespace kestrovane {

// Why a JavaScript command could not answer, each kind with one fixed sentence
// for the user: `processExited` names the command's script, `remote` is the
// message itself.
class GenericJSRuntimeError final : public std::runtime_error {
public:
    enum class Kind {
        processExited,
        remote,
        artifactMissing,
        sessionMissing,
        invalidResponse,
        initialContentTimedOut,
        requestTimedOut,
        responseTooLarge,
    };

    explicit GenericJSRuntimeError(Kind kind, const std::string& payload = {});

    [[nodiscard]] Kind kind() const { return kind_; }

private:
    Kind kind_;
};

} // namespace kestrovane
