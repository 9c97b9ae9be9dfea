#!/usr/bin/env python3
"""Writes a corpus of short menus as offices write them, from the words of
SKK-JISYO.L (skkdic), each saved as code page 932 and as UTF-8 without a mark,
for bench/encoding_corpus.cpp to read back.

    encoding_corpus.py COUNT SEED OUT [--hard]

A menu has 1 to 10 captions of 1 to 20 characters, and now and then a heading,
a comment and [DBFile] names (some in a folder): kanji words, half of them in
their old forms where these have one, katakana readings (often half-width),
hiragana, ASCII words and symbols. With --hard every value is made of words
only while its code page 932 bytes stay well-formed UTF-8, so that every menu
is well-formed UTF-8 in code page 932 too: the files whose encoding takes
telling.

Each menu is three parts, each its length in decimal and a newline before its
bytes: the code page 932 file, the UTF-8 file, and the values a reader must
read from either, one "section<TAB>key<TAB>value" line each, in UTF-8.
"""
import random
import sys
import unicodedata

SKK = '/usr/share/skk/SKK-JISYO.L'

# New forms of kanji and the old ones offices still write in names.
NEW_FORMS = ('発関辞豊駅続会国学売読広体医県沢浜辺斎竜桜恵実写処数声庁鉄伝灯当党独仏変来旧経軽芸権献験効号'
             '済剤児湿釈寿収従獣縦将証焼乗条状畳譲触寝真尽図粋酔随枢静摂専浅銭践潜繊禅双壮争荘捜装総騒増臓'
             '蔵属対帯滞台滝択担単胆団弾断遅昼虫鋳聴鎮転点盗稲闘徳届縄弐悩脳廃拝麦髪抜蛮払並弁舗宝没万満黙'
             '訳薬与予余揺様謡頼乱覧両猟塁励礼霊齢恋炉労楼湾亜悪圧囲為壱隠営栄円塩応欧殴穏仮価画絵壊懐拡覚'
             '楽勧巻歓観陥巌顔帰気亀偽戯犠拠挙峡狭暁区駆勲径渓継茎蛍鶏欠倹剣圏検険顕厳恒鉱黒砕桟惨賛残糸歯'
             '臭渋粛緒叙奨渉称剰壌嬢浄醸嘱慎穂髄瀬斉窃戦挿巣層贈即堕嘆痴著徴塚逓都突覇晩碑頻瓶福併塀餅歩褒'
             '毎誉欄虜緑涙隷暦歴錬廊郎録崎高槙')
OLD_FORMS = ('發關辭豐驛續會國學賣讀廣體醫縣澤濱邊齋龍櫻惠實寫處數聲廳鐵傳燈當黨獨佛變來舊經輕藝權獻驗效號'
             '濟劑兒濕釋壽收從獸縱將證燒乘條狀疊讓觸寢眞盡圖粹醉隨樞靜攝專淺錢踐潛纖禪雙壯爭莊搜裝總騷增臟'
             '藏屬對帶滯臺瀧擇擔單膽團彈斷遲晝蟲鑄聽鎭轉點盜稻鬪德屆繩貳惱腦廢拜麥髮拔蠻拂竝辯舖寶沒萬滿默'
             '譯藥與豫餘搖樣謠賴亂覽兩獵壘勵禮靈齡戀爐勞樓灣亞惡壓圍爲壹隱營榮圓鹽應歐毆穩假價畫繪壞懷擴覺'
             '樂勸卷歡觀陷巖顏歸氣龜僞戲犧據擧峽狹曉區驅勳徑溪繼莖螢鷄缺儉劍圈檢險顯嚴恆鑛黑碎棧慘贊殘絲齒'
             '臭澁肅緖敍奬涉稱剩壤孃淨釀囑愼穗髓瀨齊竊戰插巢層贈卽墮嘆癡著徵塚遞都突霸晚碑頻甁福倂塀餠步襃'
             '每譽欄虜綠淚隸曆歷鍊廊郞錄﨑髙槇')

ASCII_WORDS = ['Web', 'PDF', 'CSV', 'DB', 'No.', 'A', 'B', 'C', '2024', '2025', 'R6', '1', '2', '3', 'FAX', 'TEL',
               'Excel', 'Word', 'ver2', '(旧)', '(新)', '-', '_', ' ', '&', 'IT', 'OA', 'QC', 'ISO9001', 'K', 'W']
SYMBOLS = ['・', '（', '）', '【', '】', '「', '」', '＿', '－', '※', '○', '◎', '■', '①', '②', '　', '、', '。', '：',
           '＆', '℃', '㈱', '№']
EXTENSIONS = ['.csv', '.xls', '.xlsx', '.txt', '.pdf', '.doc']


def in_cp932(text):
    try:
        return text.encode('cp932').decode('cp932') == text
    except UnicodeError:
        return False


def is_utf8(data):
    try:
        data.decode('utf-8')
        return True
    except UnicodeDecodeError:
        return False


def utf8_so_far(data):
    """Whether data is well-formed UTF-8 that may end inside a character."""
    try:
        data.decode('utf-8')
        return True
    except UnicodeDecodeError as error:
        return error.reason == 'unexpected end of data'


OLD = {new: old for new, old in zip(NEW_FORMS, OLD_FORMS) if new != old and in_cp932(old)}
HALF_WIDTH = {unicodedata.normalize('NFKC', chr(c)): chr(c) for c in range(0xFF66, 0xFFA0)}


def half_width(katakana):
    """katakana in half-width katakana; None where a character has none."""
    out = []
    for ch in katakana:
        if ch in HALF_WIDTH:
            out.append(HALF_WIDTH[ch])
            continue
        base, *marks = unicodedata.normalize('NFD', ch)
        if base not in HALF_WIDTH or marks not in ([], ['\u3099'], ['\u309a']):
            return None
        out.append(HALF_WIDTH[base] + ('ﾞ' if marks == ['\u3099'] else 'ﾟ'))
    return ''.join(out)


def katakana(hiragana):
    return ''.join(chr(ord(c) + 0x60) if 0x3041 <= ord(c) <= 0x3096 else c for c in hiragana)


def load_words():
    kanji, readings = [], []
    for line in open(SKK, encoding='euc_jp', errors='replace'):
        if line.startswith(';'):
            continue
        reading, _, candidates = line.partition(' /')
        if reading and reading[-1].isascii():
            reading = reading[:-1]  # a verb's or adjective's ending
        if reading and all(0x3041 <= ord(c) <= 0x30FC for c in reading):
            readings.append(reading)
        for candidate in candidates.strip().strip('/').split('/'):
            candidate = candidate.split(';')[0]
            if candidate and len(candidate) <= 8 and '(' not in candidate and not candidate.isascii() \
                    and in_cp932(candidate):
                kanji.append(candidate)
    return kanji, readings


class Menus:
    def __init__(self, seed, hard):
        self.random = random.Random(seed)
        self.hard = hard
        self.kanji, self.readings = load_words()

    def word(self):
        r = self.random.random()
        if self.hard:  # mostly what can be UTF-8: old-form kanji, half-width katakana
            r = [0.05, 0.35, 0.45, 0.58, 0.62, 0.68, 0.95][min(int(r * 7), 6)] if r < 0.93 else 0.80
        if r < 0.30:
            word = self.random.choice(self.kanji)
            if self.random.random() < 0.6:
                word = ''.join(OLD.get(c, c) for c in word)
            return word
        if r < 0.55:
            return half_width(katakana(self.random.choice(self.readings))) or self.word()
        if r < 0.65:
            return katakana(self.random.choice(self.readings))
        if r < 0.72:
            return self.random.choice(self.readings)
        if r < 0.90:
            return self.random.choice(ASCII_WORDS)
        return self.random.choice(SYMBOLS)

    def text(self):
        length = self.random.randint(1, 20)
        text = ''
        if not self.hard:
            while len(text) < length:
                text += self.word()
            return text[:length].strip() or 'A'
        for _ in range(200):
            candidate = (text + self.word())[:length]
            if utf8_so_far(candidate.encode('cp932')):
                text = candidate
            if len(text) >= length and is_utf8(text.encode('cp932')):
                break
        while text and not is_utf8(text.encode('cp932')):
            text = text[:-1]
        return text.strip() or 'A'

    def menu(self):
        captions = [self.text() for _ in range(self.random.randint(1, 10))]
        files = []
        if self.random.random() < 0.3:
            for number in range(1, len(captions) + 1):
                if self.random.random() < 0.5:
                    folder = self.text()[:6] + '\\' if self.random.random() < 0.3 else ''
                    name = self.text()[:self.random.randint(1, 10)]
                    files.append((str(number), folder + name + self.random.choice(EXTENSIONS)))
        lines, values = [], []
        if self.random.random() < 0.2:
            lines.append('; ' + self.text())
        if self.random.random() < 0.5:
            title = self.text()
            lines += ['[Form]', 'Title=' + title]
            values.append(('Form', 'Title', title))
        lines.append('[DBName]')
        for number, caption in enumerate(captions, 1):
            lines.append('%d=%s' % (number, caption))
            values.append(('DBName', str(number), caption))
        if files:
            lines.append('[DBFile]')
            for number, name in files:
                lines.append('%s=%s' % (number, name))
                values.append(('DBFile', number, name))
        end = self.random.choice(['\r\n', '\r\n', '\n'])
        return end.join(lines) + (end if self.random.random() < 0.9 else ''), values


def main():
    if len(sys.argv) not in (4, 5) or sys.argv[4:] not in ([], ['--hard']):
        sys.exit(__doc__)
    count, seed, out = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
    menus = Menus(seed, len(sys.argv) == 5)
    with open(out, 'wb') as f:
        for _ in range(count):
            text, values = menus.menu()
            # Cutting a name to a folder's or file's length can split a pair.
            while menus.hard and (text.isascii() or not is_utf8(text.encode('cp932'))):
                text, values = menus.menu()
            expected = ''.join('%s\t%s\t%s\n' % value for value in values).encode('utf-8')
            for part in (text.encode('cp932'), text.encode('utf-8'), expected):
                f.write(b'%d\n' % len(part) + part)


if __name__ == '__main__':
    main()
