#pragma once
// Whether the machine has a network connection: some interface other than the loopback is up and
// running with an address.
#include "core/trainer/services.hpp"

class InterfaceNetworkState final : public NetworkStateService {
public:
    bool connected() override;
};
