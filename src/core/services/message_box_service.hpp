#pragma once
#include "core/text/text.hpp"

enum class MessageKind { information, error, question };
enum class MessageAnswer { ok, yes, no };

// The title of a message box that has none of its own.
const Text& defaultMessageTitle();

// Application-modal message boxes without an owner window; tests hand in scripted ones.
class MessageBoxService {
public:
    virtual ~MessageBoxService() = default;
    virtual MessageAnswer show(MessageKind kind, const Text& message, const Text& title) = 0;
};
