// What the front desk hands to the receipt register. The area that builds the register installs
// the function that shows it; while it is empty the front desk leaves its button disabled.
#pragma once
#include <functional>

struct ReceiptRegisterRequest {
    bool usedOnly = false;   // 只显示已使用票据: list only the receipts already used
};

// Shows the register modally, prepared with the request, and returns when it closes; the caller
// reads nothing back.
extern std::function<void(const ReceiptRegisterRequest&)> ShowReceiptRegister;
