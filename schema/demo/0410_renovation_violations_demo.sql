-- The common violation natures offered on the violations screen; the demo registration's
-- violations themselves are made by the program's demo step, dated from the day it runs.
INSERT INTO 编辑列表信息 (Index_Text, NewAdd_Text) VALUES ('装修违章性质', '私拆承重墙');
INSERT INTO 编辑列表信息 (Index_Text, NewAdd_Text) VALUES ('装修违章性质', '占用公共部位');
INSERT INTO 编辑列表信息 (Index_Text, NewAdd_Text) VALUES ('装修违章性质', '未按规定时间施工');
INSERT INTO 编辑列表信息 (Index_Text, NewAdd_Text) VALUES ('装修违章性质', '擅自改动外立面');
