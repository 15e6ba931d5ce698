/*
 * Defines the hook once; callers test it before calling.
 */
#include "shell/ReceiptRegisterHandOff.h"

std::function<void(const ReceiptRegisterRequest&)> ShowReceiptRegister;
