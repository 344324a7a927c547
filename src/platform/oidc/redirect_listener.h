#pragma once

#include <string>
#include <vector>

#include "engine/base/callback.h"
#include "engine/tasks/task.h"
#include "platform/desktop/descriptor.h"

namespace kestu::platform {

/// Catches the browser's return from the provider's pages on a loopback port (RFC 8252), for as long as it lives.
class RedirectListener final : public Object {
public:
    /// A provider matches the sign-in's return without its port (RFC 8252), but the sign-out's exactly.
    enum class Port { FreeUnlessNamed, AsWritten };

    /// Listens if the address begins "http://127.0.0.1". `onRedirect` gets the whole address that the browser asked
    /// for, in a task step. Throws std::system_error if the port cannot be had.
    RedirectListener(std::string address, Callback<std::string> onRedirect, Port port = Port::FreeUnlessNamed);
    ~RedirectListener() override { Expire(); }

    /// What to tell the provider: the address with its port.
    const std::string& Address() const { return _address; }

private:
    struct Connection {
        Descriptor Socket;
        std::string Received;
    };

    Task<> Serve();
    /// Returns whether the connection is finished with.
    bool Attend(Connection& connection) const;

    std::string _address, _origin, _path;
    Callback<std::string> _onRedirect;
    Descriptor _socket;
    std::vector<Connection> _connections;
};

}  // namespace kestu::platform
