/*
 * Brings a screen to a given room by replaying the choices a user would make, the office first and
 * then the tree nodes.
 */
#include "register/RoomPositioning.h"

#include "shell/OfficeScope.h"

bool ChooseOfficeByCode(ComboBox& offices, const QString& officeCode, const std::function<void()>& click)
{
    int index = -1;
    for (int i = 0; i < offices.ListCount() && index < 0; ++i)
        if (OfficeCodeOf(offices.List(i)) == officeCode) index = i;
    if (index < 0) return false;
    // Selecting another entry is left to the list to announce; the direct call covers the entry
    // already selected.
    if (offices.ListIndex() == index) click();
    else offices.setListIndex(index);
    return true;
}

bool ClickRoomNode(KeyedTree& tree, qint64 L_ID, qint64 S_ID, const std::function<void(TreeNode*)>& nodeClick)
{
    TreeNode* building = tree.findNode("ID" + QString::number(L_ID));
    if (!building) return false;
    tree.setSelectedNode(building);
    nodeClick(building);
    // The room is looked up after the building's click, so nodes added by that click are found.
    // Room 345 has the key "345S". If it is missing, the building stays selected.
    TreeNode* room = tree.findNode(QString::number(S_ID) + 'S');
    if (!room) return false;
    tree.setSelectedNode(room);
    nodeClick(room);
    return true;
}
