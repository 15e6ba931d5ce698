// How the register screens open on one room for another screen: the office chosen by its code in
// the screen's office list, then the building's and the room's tree nodes clicked.
#pragma once
#include "platform/KeyedTree.h"
#include "platform/ListControls.h"

#include <QString>
#include <functional>

// Chooses the entry whose office code is `officeCode`, running the list's click even when it is
// chosen already (so the tree is filled afresh). False when the list has no such office.
bool ChooseOfficeByCode(ComboBox& offices, const QString& officeCode, const std::function<void()>& click);
// Selects and clicks the building's node ("ID" and L_ID), then the room's (S_ID and "S"). False
// when either is missing.
bool ClickRoomNode(KeyedTree& tree, qint64 L_ID, qint64 S_ID, const std::function<void(TreeNode*)>& nodeClick);
