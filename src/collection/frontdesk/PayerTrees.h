// The two payer trees of the front desk. Keys: "$" + L_ID a building, "@" + S_ID + " " + ZH_ID a
// household; "K" + garage code a garage, "C" + code + " DJ" and "W" + code + " CQ" its rented and
// owned groups, "D" + 登记ID a rented space and "Q" + 车位产权.ID an owned space (tag: the id).
// A row whose key is already in the tree is left out.
#pragma once
#include "collection/frontdesk/PayerData.h"

class KeyedTree;
class TreeNode;

// Picture numbers in the trees' image list.
inline constexpr int kDeskBuildingImage = 1;
inline constexpr int kDeskHouseholdImage = 2;
inline constexpr int kDeskGroupImage = 4;
inline constexpr int kDeskSpaceImage = 5;

// The office's buildings, by address, none opened.
void FillHouseholdTree(KeyedTree& tree, const QString& officeCode);
// The households of a building node's rooms under it (see PayerHouseholdsOfBuilding); expands it.
void OpenBuildingNode(KeyedTree& tree, TreeNode* building, bool movedOut);
// The office's garages with their rented and owned spaces.
void FillParkingTree(KeyedTree& tree, const QString& officeCode, const ParkingListing& listing);

// The household id of a household key ("@S_ID ZH_ID"), 0 when there is none.
qint64 HouseholdIdOfKey(const QString& key);
