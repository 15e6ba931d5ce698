// Every area's screens, installed in the registry where the menu and lower areas find them.
#pragma once
#include "charges/ChargesScreens.h"
#include "collection/CollectionScreens.h"
#include "meters/MetersScreens.h"
#include "output/OutputScreens.h"
#include "receipts/ReceiptsScreens.h"
#include "receivables/ReceivablesScreens.h"
#include "register/RegisterScreens.h"
#include "reports/ReportsScreens.h"
#include "service/ServiceScreens.h"

inline void RegisterAllScreens()
{
    RegisterRegisterScreens();
    RegisterChargesScreens();
    RegisterReceivablesScreens();
    RegisterOutputScreens();
    RegisterReceiptsScreens();
    RegisterCollectionScreens();
    RegisterMetersScreens();
    RegisterServiceScreens();
    RegisterReportsScreens();
}
