#pragma once

#include <stdexcept>
#include <string>

namespace kestrovane {

// An operation the client in use does not offer (the inert client's import).
class StoreClientError : public std::runtime_error {
public:
    enum class Kind { unimplemented };

    explicit StoreClientError(Kind kind);

    [[nodiscard]] Kind kind() const { return kind_; }

private:
    Kind kind_;
};

// Why the store would not start an import; the message is the user's sentence.
class StoreImportError : public std::runtime_error {
public:
    enum class Kind { unsupportedClipboard, importInProgress, cancelled };

    explicit StoreImportError(Kind kind);

    [[nodiscard]] Kind kind() const { return kind_; }
    bool operator==(const StoreImportError& other) const { return kind_ == other.kind_; }

private:
    Kind kind_;
};

// A run request for an imported command the user switched off.
class StoreCommandDisabledError : public std::runtime_error {
public:
    explicit StoreCommandDisabledError(const std::string& displayName);
};

// An import id that names no import this store could hold.
class StoreImportNotFoundError : public std::runtime_error {
public:
    explicit StoreImportNotFoundError(const std::string& importID);
};

} // namespace kestrovane

template <> struct std::hash<kestrovane::StoreImportError> {
    std::size_t operator()(const kestrovane::StoreImportError& error) const noexcept {
        return std::hash<int>{}(static_cast<int>(error.kind()));
    }
};
