<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>CommandLine</name>
    <message>
        <source>&apos;%1&apos; は未知の言語です。%2 のどれかです。</source>
        <translation>unknown language &apos;%1&apos; (choose one of %2)</translation>
    </message>
    <message>
        <source>開けるファイルは一つです (%1 個あります)</source>
        <translation>only one file can be opened (%1 given)</translation>
    </message>
    <message>
        <source>ファイル名が空です</source>
        <translation>the file name is empty</translation>
    </message>
    <message>
        <source>&apos;%1&apos; は未知のオプションです。</source>
        <translation>unknown option &apos;%1&apos;</translation>
    </message>
    <message>
        <source>&apos;%1&apos; の後に値がありません。</source>
        <translation>missing value after &apos;%1&apos;</translation>
    </message>
    <message>
        <source>&apos;%1&apos; は値を取りません。</source>
        <translation>option &apos;%1&apos; takes no value</translation>
    </message>
    <message>
        <source>使い方: %1 [オプション] [FILE]
マス目に道を描き、その道を通る迷路を作ります。

オプション:
  -h, --help     このヘルプを表示して終了します。
  -v, --version  バージョンを表示して終了します。
  --lang LANG    画面の言語 (%2)。なければ環境変数で決まります。

引数:
  FILE           開始時に開く迷路ファイル (BMP)
</source>
        <translation>Usage: %1 [options] [FILE]
Draw roads on a grid and grow a maze that takes them in.

Options:
  -h, --help     Show this help and exit.
  -v, --version  Show the version and exit.
  --lang LANG    Language of the windows (%2); otherwise the environment decides.

Arguments:
  FILE           Maze file (BMP) to open at start
</translation>
    </message>
</context>
<context>
    <name>EditHistory</name>
    <message>
        <source>道の編集</source>
        <translation>Draw Roads</translation>
    </message>
    <message>
        <source>新規作成</source>
        <translation>New</translation>
    </message>
    <message>
        <source>種類の変更</source>
        <translation>Change Kind</translation>
    </message>
</context>
<context>
    <name>MazePage</name>
    <message>
        <source>名前 ______  日付 ______</source>
        <extracomment>The line under a maze&apos;s title where the solver writes a name and the date.</extracomment>
        <translation>Name ______  Date ______</translation>
    </message>
</context>
<context>
    <name>ModelText</name>
    <message>
        <source>生成した迷路を消していいですか？</source>
        <translation>Discard the generated maze?</translation>
    </message>
    <message>
        <source>メモリ割り当てに失敗</source>
        <translation>Out of memory</translation>
    </message>
</context>
<context>
    <name>PaperChoice</name>
    <message>
        <source>スタート</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>ゴール</source>
        <translation>Finish</translation>
    </message>
    <message>
        <source>（答）</source>
        <extracomment>Follows the title directly: a space the language needs belongs to the translation.</extracomment>
        <translation> (Answer)</translation>
    </message>
</context>
<context>
    <name>PictureRefusalText</name>
    <message>
        <source>グリッドにマスがありません</source>
        <translation>the grid has no cells</translation>
    </message>
    <message>
        <source>ファイル名が UTF-8 ではないため、そのファイルを開けません</source>
        <translation>the file name is not UTF-8, so the file cannot be opened</translation>
    </message>
    <message>
        <source>ファイルがありません</source>
        <translation>the file does not exist</translation>
    </message>
    <message>
        <source>ファイルを読めません (%1)</source>
        <translation>the file cannot be read (%1)</translation>
    </message>
    <message>
        <source>読める画像の形式ではありません</source>
        <translation>not a picture format that can be read</translation>
    </message>
    <message>
        <source>画像のデータが壊れています</source>
        <translation>the picture&apos;s data is damaged</translation>
    </message>
    <message>
        <source>画像のデータが途中で終わっています (ファイルが欠けています)</source>
        <translation>the picture&apos;s data ends early (the file is cut short)</translation>
    </message>
    <message>
        <source>画像が %1 × %2 ピクセルあり、この形式の画像を読むのに使える %3 MB を超えます</source>
        <translation>the picture is %1 × %2 pixels, more than the %3 MB a picture of its kind may take to read</translation>
    </message>
    <message>
        <source>画像が空です</source>
        <translation>the picture is empty</translation>
    </message>
    <message>
        <source>画像を読むためのメモリが足りません</source>
        <translation>not enough memory to read the picture</translation>
    </message>
    <message>
        <source>画像に半マス以上の暗い部分がありません</source>
        <translation>the picture has no dark part as large as half a cell</translation>
    </message>
    <message>
        <source>画像に半マス以上の明るい部分がありません</source>
        <translation>the picture has no light part as large as half a cell</translation>
    </message>
    <message>
        <source>画像に半マス以上の不透明な部分がありません</source>
        <translation>the picture has no opaque part as large as half a cell</translation>
    </message>
    <message>
        <source>画像に半マス以上の透明な部分がありません</source>
        <translation>the picture has no transparent part as large as half a cell</translation>
    </message>
    <message>
        <source>SVG の描画が %1 秒で終わりませんでした</source>
        <translation>the SVG picture was not drawn within %1 s</translation>
    </message>
    <message>
        <source>SVG の描画が上限 (メモリ %1 MB、CPU 時間 %2 秒) を超えたので止めました</source>
        <translation>drawing the SVG picture went past its limits (%1 MB of memory, %2 s of processor time) and was stopped</translation>
    </message>
    <message>
        <source>SVG に埋め込まれた画像を描けません: 壊れているか、描画に使えるメモリ %1 MB を超えます</source>
        <translation>a picture embedded in the SVG picture cannot be drawn: it is damaged, or past the %1 MB of memory the drawing may take</translation>
    </message>
    <message>
        <source>SVG を描くプログラムがインストールされていません (探した場所: %1)</source>
        <translation>the SVG renderer is not installed (looked for %1)</translation>
    </message>
    <message>
        <source>SVG を描くプログラムが働きませんでした: %1</source>
        <translation>the SVG renderer did not work: %1</translation>
    </message>
    <message>
        <source>SVG を描くプログラムの答えが正しくありません</source>
        <translation>the SVG renderer gave a wrong answer</translation>
    </message>
</context>
<context>
    <name>PosterPages</name>
    <message>
        <source>%1/%2（%3行目、%4列目）</source>
        <extracomment>A poster&apos;s sheet: its number of all, then its row and its column, each counted from 1.</extracomment>
        <translation>%1/%2 (row %3, column %4)</translation>
    </message>
</context>
<context>
    <name>PuzzleBook</name>
    <message>
        <source>迷路</source>
        <translation>Mazes</translation>
    </message>
    <message>
        <source>迷路 %1 問</source>
        <translation>%1 mazes</translation>
    </message>
    <message>
        <source>%1 %2ページ</source>
        <extracomment>An answer&apos;s label: the maze&apos;s title and number with &quot;（答）&quot;, then the page the maze is on.</extracomment>
        <translation>%1, page %2</translation>
    </message>
    <message>
        <source>答え</source>
        <translation>Answers</translation>
    </message>
</context>
<context>
    <name>QuestionBox</name>
    <message>
        <source>はい(&amp;Y)</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>いいえ(&amp;N)</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>後で(&amp;L)</source>
        <translation>&amp;Later</translation>
    </message>
</context>
<context>
    <name>RecoveryFile</name>
    <message>
        <source>名前のない道、%1 のコピー</source>
        <translation>Untitled roads, copied %1</translation>
    </message>
    <message>
        <source>%1 の道、%2 のコピー</source>
        <translation>Roads of %1, copied %2</translation>
    </message>
    <message>
        <source>前回保存されなかった道があります。復元しますか？</source>
        <translation>Some roads were not saved last time. Restore them?</translation>
    </message>
    <message>
        <source>復元用のコピーを読み込めません: </source>
        <translation>Could not read the recovery copy: </translation>
    </message>
    <message>
        <source>。%1 として残しました</source>
        <translation>. Kept as %1</translation>
    </message>
    <message>
        <source>復元しました: </source>
        <translation>Restored: </translation>
    </message>
    <message>
        <source>名前のない道</source>
        <translation>Untitled</translation>
    </message>
    <message>
        <source>復元用のコピーを保存できません: </source>
        <translation>Could not save the recovery copy: </translation>
    </message>
</context>
<context>
    <name>SvgCheck</name>
    <message>
        <source>SVG の画像が別のファイルを読もうとしています: %1</source>
        <translation>the SVG picture tries to read another file: %1</translation>
    </message>
    <message>
        <source>SVG に埋め込まれた画像が PNG、JPEG、GIF、BMP のどれでもありません</source>
        <translation>an image embedded in the SVG picture is not PNG, JPEG, GIF or BMP</translation>
    </message>
    <message>
        <source>SVG に埋め込まれた画像の辺が %1 画素を超えます</source>
        <translation>an image embedded in the SVG picture has a side longer than %1 pixels</translation>
    </message>
    <message>
        <source>SVG の画像に要素がありません</source>
        <translation>the SVG picture has no elements</translation>
    </message>
    <message>
        <source>SVG の画像は &lt;use&gt; の繰り返しを含めて %1 個を超える図形を描きます</source>
        <translation>the SVG picture draws more than %1 shapes, counting its &lt;use&gt; repeats</translation>
    </message>
    <message>
        <source>SVG の画像は &lt;use&gt; の繰り返しを含めて %1 MB を超える図形の記述を描きます</source>
        <translation>the SVG picture draws more than %1 MB of shape markup, counting its &lt;use&gt; repeats</translation>
    </message>
    <message>
        <source>SVG の画像が外部の実体を参照しています: %1</source>
        <translation>the SVG picture refers to an outside entity: %1</translation>
    </message>
    <message>
        <source>SVG の画像として読めません (%1 行目: %2)</source>
        <translation>not a readable SVG picture (line %1: %2)</translation>
    </message>
    <message>
        <source>SVG の画像の入れ子が %1 段を超えます</source>
        <translation>the SVG picture nests deeper than %1 levels</translation>
    </message>
    <message>
        <source>SVG の画像の &lt;use&gt; が自分自身を含んでいます: #%1</source>
        <translation>a &lt;use&gt; in the SVG picture contains itself: #%1</translation>
    </message>
</context>
<context>
    <name>SvgSource</name>
    <message>
        <source>SVG のファイルが %1 MB を超えます</source>
        <translation>the SVG file is larger than %1 MB</translation>
    </message>
    <message>
        <source>SVGZ のファイルは展開すると %1 MB を超えます</source>
        <translation>the SVGZ file unpacks to more than %1 MB</translation>
    </message>
    <message>
        <source>SVGZ のファイルが途中で切れているか壊れています</source>
        <translation>the SVGZ file is cut short or damaged</translation>
    </message>
    <message>
        <source>SVG の画像として読めません</source>
        <translation>not a readable SVG picture</translation>
    </message>
    <message>
        <source>SVG の画像の大きさが 0 です</source>
        <translation>the SVG picture has no size</translation>
    </message>
</context>
<context>
    <name>TBookDialog</name>
    <message>
        <source>その他</source>
        <translation>Other</translation>
    </message>
    <message>
        <source>自動: 迷路サイズの用紙、それ以外はA4</source>
        <translation>Automatic: the paper the maze size was made for, otherwise A4</translation>
    </message>
    <message>
        <source>例: 150x200mm, 6.5x9in</source>
        <translation>e.g. 150x200mm, 6.5x9in</translation>
    </message>
    <message>
        <source>各迷路の上に番号と一緒に印刷します</source>
        <translation>Printed above each maze with its number</translation>
    </message>
    <message>
        <source>ページ番号を付ける(&amp;N)</source>
        <translation>Page &amp;numbers</translation>
    </message>
    <message>
        <source>最初の迷路の番号: 何冊かに分けて作るときに</source>
        <translation>The first maze&apos;s number, for a book made in several runs</translation>
    </message>
    <message>
        <source>表紙のページ(&amp;F)</source>
        <translation>Title page (&amp;front)</translation>
    </message>
    <message>
        <source>答えの前に「答え」のページ(&amp;V)</source>
        <translation>An “Answers” page before the answers (di&amp;vider)</translation>
    </message>
    <message>
        <source>ページ数を偶数にする(&amp;E)</source>
        <translation>&amp;Even page count</translation>
    </message>
    <message>
        <source>塗り足し (0.125 in / 3 mm)(&amp;B)</source>
        <translation>&amp;Bleed (0.125 in / 3 mm)</translation>
    </message>
    <message>
        <source>見開きの余白 (のど)(&amp;U)</source>
        <translation>G&amp;utter for facing pages</translation>
    </message>
    <message>
        <source>題名の下に名前と日付の欄(&amp;K)</source>
        <translation>A &amp;name and date line under the title</translation>
    </message>
    <message>
        <source>自動 (例: 0.5pt, 0.2mm)</source>
        <translation>Automatic (e.g. 0.5pt, 0.2mm)</translation>
    </message>
    <message>
        <source>赤</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>黒の太線</source>
        <translation>Bold black</translation>
    </message>
    <message>
        <source>破線</source>
        <translation>Dashed</translation>
    </message>
    <message>
        <source>迷路の数(&amp;M)</source>
        <translation>&amp;Mazes:</translation>
    </message>
    <message>
        <source>用紙(&amp;P)</source>
        <translation>&amp;Paper:</translation>
    </message>
    <message>
        <source>その他の大きさ(&amp;Z)</source>
        <translation>Other si&amp;ze:</translation>
    </message>
    <message>
        <source>題名(&amp;T)</source>
        <translation>&amp;Title:</translation>
    </message>
    <message>
        <source>1ページの迷路(&amp;G)</source>
        <translation>Mazes a pa&amp;ge:</translation>
    </message>
    <message>
        <source>1ページの答(&amp;A)</source>
        <translation>&amp;Answers a page:</translation>
    </message>
    <message>
        <source>最初の番号(&amp;S)</source>
        <translation>&amp;Start number:</translation>
    </message>
    <message>
        <source>壁の太さ(&amp;W)</source>
        <translation>&amp;Wall width:</translation>
    </message>
    <message>
        <source>答の線(&amp;L)</source>
        <translation>Answer &amp;line:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>用紙の大きさは 150x200mm や 6.5x9in のように、各辺 50～1300 mm で書いてください</source>
        <translation>Write the paper size as 150x200mm or 6.5x9in, each side 50 to 1300 mm</translation>
    </message>
    <message>
        <source>壁の太さは 0.5pt や 0.2mm のように書いてください (10 mm まで)</source>
        <translation>Write the wall width as 0.5pt or 0.2mm (at most 10 mm)</translation>
    </message>
</context>
<context>
    <name>TMazeParam</name>
    <message>
        <source>迷路生成パラメータ</source>
        <translation>Generation Options</translation>
    </message>
    <message>
        <source>直進性(&amp;S)</source>
        <translation>&amp;Straightness</translation>
    </message>
    <message>
        <source>迷路の直線になりやすさを指定します</source>
        <translation>How readily the maze&apos;s roads run straight</translation>
    </message>
    <message>
        <source>壁停止性(&amp;P)</source>
        <translation>Stop at &amp;walls</translation>
    </message>
    <message>
        <source>設定(&amp;O)</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>キャンセル(&amp;C)</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>道の直線へのなりやすさを指定します。</source>
        <translation>How readily roads run straight.</translation>
    </message>
    <message>
        <source>道を延ばす際に、壁で停止するかを指定します。</source>
        <translation>How often a growing road stops when it meets a wall.</translation>
    </message>
    <message>
        <source>難しさ(&amp;D)</source>
        <translation>&amp;Difficulty</translation>
    </message>
    <message>
        <source>指定なし</source>
        <translation>Any</translation>
    </message>
    <message>
        <source>1 とてもやさしい</source>
        <translation>1 Very easy</translation>
    </message>
    <message>
        <source>2 やさしい</source>
        <translation>2 Easy</translation>
    </message>
    <message>
        <source>3 ふつう</source>
        <translation>3 Medium</translation>
    </message>
    <message>
        <source>4 難しい</source>
        <translation>4 Hard</translation>
    </message>
    <message>
        <source>5 とても難しい</source>
        <translation>5 Very hard</translation>
    </message>
    <message>
        <source>F2 でこの難しさの迷路ができるまで作り直します。</source>
        <translation>F2 grows the maze again until it is of this difficulty.</translation>
    </message>
</context>
<context>
    <name>TPaperDialog</name>
    <message>
        <source>自動</source>
        <translation>Automatic</translation>
    </message>
    <message>
        <source>A3 (297×420)</source>
        <translation>A3 (297 × 420 mm)</translation>
    </message>
    <message>
        <source>B4 (257×364)</source>
        <translation>B4 (257 × 364 mm)</translation>
    </message>
    <message>
        <source>A4 (210×297)</source>
        <translation>A4 (210 × 297 mm)</translation>
    </message>
    <message>
        <source>B5 (182×257)</source>
        <translation>B5 (182 × 257 mm)</translation>
    </message>
    <message>
        <source>A5 (148×210)</source>
        <translation>A5 (148 × 210 mm)</translation>
    </message>
    <message>
        <source>葉書 (100×148)</source>
        <translation>Postcard (100 × 148 mm)</translation>
    </message>
    <message>
        <source>自動: 迷路サイズの用紙、それ以外はA4</source>
        <translation>Automatic: the paper the maze size was made for, otherwise A4</translation>
    </message>
    <message>
        <source>縦</source>
        <translation>Portrait</translation>
    </message>
    <message>
        <source>横</source>
        <translation>Landscape</translation>
    </message>
    <message>
        <source>自動: 横長の迷路は横、それ以外は縦</source>
        <translation>Automatic: landscape for a wide maze, otherwise portrait</translation>
    </message>
    <message>
        <source>迷路の上に印刷します。答のページには「（答）」が付きます</source>
        <translation>Printed above the maze; answer pages add “(Answer)”</translation>
    </message>
    <message>
        <source>迷路と答</source>
        <translation>Maze and answer</translation>
    </message>
    <message>
        <source>迷路のみ</source>
        <translation>Maze only</translation>
    </message>
    <message>
        <source>答のみ</source>
        <translation>Answer only</translation>
    </message>
    <message>
        <source>用紙(&amp;P)</source>
        <translation>&amp;Paper:</translation>
    </message>
    <message>
        <source>向き(&amp;R)</source>
        <translation>O&amp;rientation:</translation>
    </message>
    <message>
        <source>題名(&amp;T)</source>
        <translation>&amp;Title:</translation>
    </message>
    <message>
        <source>ページ(&amp;G)</source>
        <translation>Pa&amp;ges:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>用紙に合わせる</source>
        <translation>Fit to Paper</translation>
    </message>
    <message>
        <source>実寸 (1マス1mm)</source>
        <translation>True Size (1 mm a Cell)</translation>
    </message>
    <message>
        <source>実寸: 1マスを1mmで用紙の中央に印刷します</source>
        <translation>True size: each cell 1 mm, centred on the paper</translation>
    </message>
    <message>
        <source>大きさ(&amp;S)</source>
        <translation>&amp;Size</translation>
    </message>
    <message>
        <source>レター (8.5×11 in)</source>
        <translation>Letter (8.5×11 in)</translation>
    </message>
    <message>
        <source>リーガル (8.5×14 in)</source>
        <translation>Legal (8.5×14 in)</translation>
    </message>
    <message>
        <source>タブロイド (11×17 in)</source>
        <translation>Tabloid (11×17 in)</translation>
    </message>
    <message>
        <source>8×10 in</source>
        <translation>8×10 in</translation>
    </message>
    <message>
        <source>7×10 in</source>
        <translation>7×10 in</translation>
    </message>
    <message>
        <source>6×9 in</source>
        <translation>6×9 in</translation>
    </message>
    <message>
        <source>5.5×8.5 in</source>
        <translation>5.5×8.5 in</translation>
    </message>
    <message>
        <source>題名の横に難しさを★で印刷する(&amp;D)</source>
        <translation>Print the &amp;difficulty as stars beside the title</translation>
    </message>
    <message>
        <source>題名の下に名前と日付の欄を印刷する(&amp;L)</source>
        <translation>Print a &amp;line for the name and the date under the title</translation>
    </message>
    <message>
        <source>迷路のページに「名前 ______  日付 ______」の行を加え、迷路はその分小さくなります</source>
        <translation>Adds the line &quot;Name ______  Date ______&quot; to the maze page; the maze is made smaller to make room</translation>
    </message>
    <message>
        <source>迷路の難しさ 1～5 を ★★★☆☆ のように印刷します</source>
        <translation>Prints the maze&apos;s difficulty from 1 to 5 as ★★★☆☆</translation>
    </message>
    <message>
        <source>%1×%2 枚のポスター</source>
        <translation>Poster of %1 × %2 sheets</translation>
    </message>
    <message>
        <source>1 枚</source>
        <translation>One sheet</translation>
    </message>
    <message>
        <source>ポスター: 迷路を何枚もの用紙に分け、10mm の重ねしろと合わせる印と番号を付けて印刷します</source>
        <translation>Poster: splits the maze over several sheets, with 10 mm overlaps, marks to put them together and their numbers</translation>
    </message>
    <message>
        <source>枚数(&amp;N)</source>
        <translation>S&amp;heets:</translation>
    </message>
</context>
<context>
    <name>TSizeDialog</name>
    <message>
        <source>サイズ設定</source>
        <translation>Maze Size</translation>
    </message>
    <message>
        <source>新しい迷路の大きさを指定してください。</source>
        <translation>Enter the size of the new maze.</translation>
    </message>
    <message>
        <source>設定(&amp;O)</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>キャンセル(&amp;C)</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>迷路の大きさの変更を中止します。</source>
        <translation>Keep the maze size as it is.</translation>
    </message>
    <message>
        <source>横幅(&amp;W)</source>
        <translation>&amp;Width</translation>
    </message>
    <message>
        <source>縦幅(&amp;H)</source>
        <translation>&amp;Height</translation>
    </message>
    <message>
        <source>縦幅を%1～%2の範囲で指定します。</source>
        <translation>Height in cells, from %1 to %2.</translation>
    </message>
    <message>
        <source>横幅を%1～%2の範囲で指定します。</source>
        <translation>Width in cells, from %1 to %2.</translation>
    </message>
    <message>
        <source>A3(380x257)</source>
        <translation>A3 (380 × 257)</translation>
    </message>
    <message>
        <source>B4(324x217)</source>
        <translation>B4 (324 × 217)</translation>
    </message>
    <message>
        <source>A4(257x170)</source>
        <translation>A4 (257 × 170)</translation>
    </message>
    <message>
        <source>B5(227x152)</source>
        <translation>B5 (227 × 152)</translation>
    </message>
    <message>
        <source>A5(180x118)</source>
        <translation>A5 (180 × 118)</translation>
    </message>
    <message>
        <source>葉書(128x80)</source>
        <translation>Postcard (128 × 80)</translation>
    </message>
    <message>
        <source>種類(&amp;K)</source>
        <translation>&amp;Kind</translation>
    </message>
    <message>
        <source>四角</source>
        <translation>Square</translation>
    </message>
    <message>
        <source>六角</source>
        <translation>Hexagonal</translation>
    </message>
    <message>
        <source>三角</source>
        <translation>Triangular</translation>
    </message>
    <message>
        <source>円</source>
        <translation>Circular</translation>
    </message>
    <message>
        <source>マスの形を選びます。</source>
        <translation>The shape of the cells.</translation>
    </message>
    <message>
        <source>輪の数(&amp;R)</source>
        <translation>&amp;Rings</translation>
    </message>
    <message>
        <source>輪の数を%1～%2の範囲で指定します。</source>
        <translation>Rings around the centre, from %1 to %2.</translation>
    </message>
</context>
<context>
    <name>TTextShapeDialog</name>
    <message>
        <source>文字から形</source>
        <translation>Shape from Text</translation>
    </message>
    <message>
        <source>標準の太字(&amp;B)</source>
        <translation>Standard &amp;bold face</translation>
    </message>
    <message>
        <source>文字(&amp;T):</source>
        <translation>&amp;Text:</translation>
    </message>
    <message>
        <source>書体(&amp;F):</source>
        <translation>&amp;Font:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TmainForm</name>
    <message>
        <source>ステータスを表示します</source>
        <translation>Shows the status</translation>
    </message>
    <message>
        <source>マウスで道を作り、Ｆ２を押すと迷路が出来ます</source>
        <translation>Draw roads with the mouse, then press F2 to make the maze</translation>
    </message>
    <message>
        <source>ファイル(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>新規作成(&amp;N)</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>開く(&amp;O)</source>
        <translation>&amp;Open…</translation>
    </message>
    <message>
        <source>保存(&amp;S)</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>別名で保存(&amp;A)</source>
        <translation>Save &amp;As…</translation>
    </message>
    <message>
        <source>迷路保存(答無)(&amp;I)</source>
        <translation>&amp;Export Maze…</translation>
    </message>
    <message>
        <source>迷路保存(答有)(&amp;J)</source>
        <translation>Export Maze &amp;with Answer…</translation>
    </message>
    <message>
        <source>印刷(&amp;P)...</source>
        <translation>&amp;Print…</translation>
    </message>
    <message>
        <source>PDFで保存(&amp;D)...</source>
        <translation>Save as P&amp;DF…</translation>
    </message>
    <message>
        <source>終了(&amp;X)</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>編集(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>元に戻す(&amp;U)</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>やり直し(&amp;R)</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>迷路(&amp;M)</source>
        <translation>&amp;Maze</translation>
    </message>
    <message>
        <source>迷路生成(&amp;M)</source>
        <translation>&amp;Generate Maze</translation>
    </message>
    <message>
        <source>迷路サイズ(&amp;S)</source>
        <translation>Maze &amp;Size…</translation>
    </message>
    <message>
        <source>生成オプション(&amp;P)</source>
        <translation>Generation O&amp;ptions…</translation>
    </message>
    <message>
        <source>拡大(&amp;U)</source>
        <translation>Zoom &amp;In</translation>
    </message>
    <message>
        <source>縮小(&amp;D)</source>
        <translation>Zoom &amp;Out</translation>
    </message>
    <message>
        <source>道具(&amp;T)</source>
        <translation>&amp;Tools</translation>
    </message>
    <message>
        <source>道(&amp;R)</source>
        <translation>&amp;Roads</translation>
    </message>
    <message>
        <source>道を作る・消す</source>
        <translation>Draw and erase roads</translation>
    </message>
    <message>
        <source>形(&amp;S)</source>
        <translation>&amp;Shape</translation>
    </message>
    <message>
        <source>マスを迷路の外にする・戻す</source>
        <translation>Take cells out of the maze and put them back</translation>
    </message>
    <message>
        <source>入口(&amp;E)</source>
        <translation>&amp;Entrance</translation>
    </message>
    <message>
        <source>入口のマスを決める</source>
        <translation>Choose the entrance cell</translation>
    </message>
    <message>
        <source>出口(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>出口のマスを決める</source>
        <translation>Choose the exit cell</translation>
    </message>
    <message>
        <source>道具</source>
        <translation>Tools</translation>
    </message>
    <message>
        <source>形(&amp;H)</source>
        <translation>&amp;Shape</translation>
    </message>
    <message>
        <source>画像から形(&amp;P)...</source>
        <translation>Shape from &amp;Picture…</translation>
    </message>
    <message>
        <source>文字から形(&amp;T)...</source>
        <translation>Shape from &amp;Text…</translation>
    </message>
    <message>
        <source>部分をつなぐ(&amp;J)</source>
        <translation>&amp;Join Parts</translation>
    </message>
    <message>
        <source>形を消す(&amp;C)</source>
        <translation>&amp;Clear Shape</translation>
    </message>
    <message>
        <source>迷路描画中...</source>
        <translation>Drawing the maze…</translation>
    </message>
    <message>
        <source>左マウスボタン押しながらマウスを動かすと、マスが迷路の外になります</source>
        <translation>Drag with the left button to take cells out of the maze</translation>
    </message>
    <message>
        <source>左マウスボタン押しながらマウスを動かすと、道が出来ます</source>
        <translation>Drag with the left button to draw roads</translation>
    </message>
    <message>
        <source>右マウスボタン押しながらマウスを動かすと、マスが迷路に戻ります</source>
        <translation>Drag with the right button to put cells back into the maze</translation>
    </message>
    <message>
        <source>右マウスボタン押しながらマウスを動かすと、道が消えます</source>
        <translation>Drag with the right button to erase roads</translation>
    </message>
    <message>
        <source>左マウスボタンで道を作り、右マウスボタンで道を消します</source>
        <translation>Draw roads with the left button, erase them with the right</translation>
    </message>
    <message>
        <source>表示を拡大しました</source>
        <translation>Zoomed in</translation>
    </message>
    <message>
        <source>表示を縮小しました</source>
        <translation>Zoomed out</translation>
    </message>
    <message>
        <source>印刷</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>印刷プレビュー</source>
        <translation>Print Preview</translation>
    </message>
    <message>
        <source>PDFで保存</source>
        <translation>Save as PDF</translation>
    </message>
    <message>
        <source>PDFの保存に失敗しました: </source>
        <translation>Could not save the PDF: </translation>
    </message>
    <message>
        <source>左ボタンで道を作り、右ボタンで道を消します</source>
        <translation>Draw roads with the left button, erase them with the right</translation>
    </message>
    <message>
        <source>左ボタンでマスを迷路の外にし、右ボタンで迷路に戻します</source>
        <translation>Take cells out of the maze with the left button, put them back with the right</translation>
    </message>
    <message>
        <source>クリックしたマスが迷路の入口になります</source>
        <translation>Click a cell to make it the entrance</translation>
    </message>
    <message>
        <source>クリックしたマスが迷路の出口になります</source>
        <translation>Click a cell to make it the exit</translation>
    </message>
    <message>
        <source>入口を (%1, %2) にしました</source>
        <translation>Entrance set to (%1, %2)</translation>
    </message>
    <message>
        <source>出口を (%1, %2) にしました</source>
        <translation>Exit set to (%1, %2)</translation>
    </message>
    <message>
        <source>迷路の外のマスには置けません</source>
        <translation>A cell outside the maze cannot take it</translation>
    </message>
    <message>
        <source>入口と出口は別のマスにしてください</source>
        <translation>The entrance and the exit must be different cells</translation>
    </message>
    <message>
        <source>画像 (*.png *.jpg *.jpeg *.gif *.bmp *.svg);;すべてのファイル (*)</source>
        <translation>Pictures (*.png *.jpg *.jpeg *.gif *.bmp *.svg);;All Files (*)</translation>
    </message>
    <message>
        <source>画像から形を作れません: </source>
        <translation>Could not make a shape from the picture: </translation>
    </message>
    <message>
        <source>画像がどのマスの中心にもかかりません</source>
        <translation>the picture covers the centre of no cell</translation>
    </message>
    <message>
        <source>文字がどのマスの中心にもかかりません</source>
        <translation>the text covers the centre of no cell</translation>
    </message>
    <message>
        <source>画像から形を作りました: %1</source>
        <translation>Shape made from %1</translation>
    </message>
    <message>
        <source>文字から形を作れません (%1)</source>
        <translation>Could not make a shape from the text (%1)</translation>
    </message>
    <message>
        <source>文字から形を作りました</source>
        <translation>Shape made from the text</translation>
    </message>
    <message>
        <source>形は一つにつながっています</source>
        <translation>The shape is already in one piece</translation>
    </message>
    <message>
        <source>%1個の部分をつなぎました</source>
        <translation>Joined %1 parts</translation>
    </message>
    <message>
        <source>形を消しました</source>
        <translation>Shape cleared</translation>
    </message>
    <message>
        <source>迷路にするマスがありません: すべてのマスが迷路の外です</source>
        <translation>No cells to grow a maze in: every cell is outside the maze</translation>
    </message>
    <message>
        <source>入口と出口が同じマスです: 別のマスにしてください</source>
        <translation>The entrance and the exit are the same cell: move one of them</translation>
    </message>
    <message>
        <source>形が%1個の部分に分かれています (入口から届かないマスを橙色で示します)。形 → 部分をつなぐ でつなげます</source>
        <translation>The shape is in %1 parts (cells the entrance cannot reach are shown in orange). Shape → Join Parts joins them</translation>
    </message>
    <message>
        <source>迷路(*.BMP) (*.bmp)</source>
        <translation>Maze (*.bmp) (*.bmp)</translation>
    </message>
    <message>
        <source>迷路データを保存していません。編集内容を消してよろしいですか？</source>
        <translation>The maze has not been saved. Discard your changes?</translation>
    </message>
    <message>
        <source>迷路データを保存していません。ファイルを読み込んでよろしいですか？</source>
        <translation>The maze has not been saved. Discard it and open a file?</translation>
    </message>
    <message>
        <source>読み込みに失敗しました: </source>
        <translation>Could not open: </translation>
    </message>
    <message>
        <source>開きました: </source>
        <translation>Opened: </translation>
    </message>
    <message>
        <source>迷路の画像を開きました: </source>
        <translation>Opened the maze picture: </translation>
    </message>
    <message>
        <source>迷路の画像ですが、正しい迷路になっていません: </source>
        <translation>Could not open the maze picture, its walls make no maze: </translation>
    </message>
    <message>
        <source>保存しました: </source>
        <translation>Saved: </translation>
    </message>
    <message>
        <source>保存に失敗しました: </source>
        <translation>Could not save: </translation>
    </message>
    <message>
        <source>画像の保存に失敗しました: </source>
        <translation>Could not export the picture: </translation>
    </message>
    <message>
        <source>迷路データを保存していません。終了してよろしいですか？</source>
        <translation>The maze has not been saved. Quit anyway?</translation>
    </message>
    <message>
        <source>迷路サイズを変更すると、編集内容は消えます。変更してよろしいですか？</source>
        <translation>Changing the maze size discards your changes. Change it anyway?</translation>
    </message>
    <message>
        <source>横幅の値が異常です。</source>
        <translation>The width is not a number.</translation>
    </message>
    <message>
        <source>縦幅の値が異常です。</source>
        <translation>The height is not a number.</translation>
    </message>
    <message>
        <source>横幅の値は１０以上にしてください。</source>
        <translation>The width must be at least 10.</translation>
    </message>
    <message>
        <source>横幅の値は１０００以下にしてください。</source>
        <translation>The width must be at most 1000.</translation>
    </message>
    <message>
        <source>縦幅の値は１０以上にしてください</source>
        <translation>The height must be at least 10.</translation>
    </message>
    <message>
        <source>縦幅の値は１０００以下にしてください</source>
        <translation>The height must be at most 1000.</translation>
    </message>
    <message>
        <source>迷路の大きさを変更しました</source>
        <translation>Maze size changed</translation>
    </message>
    <message>
        <source>迷路生成 0%</source>
        <translation>Generating maze 0%</translation>
    </message>
    <message>
        <source>迷路生成 %1%</source>
        <translation>Generating maze %1%</translation>
    </message>
    <message>
        <source>迷路が完成しました</source>
        <translation>Maze complete</translation>
    </message>
    <message>
        <source>実寸 (1マス1mm) では %1×%2 の迷路がこの用紙に入りません: 大きな用紙か「用紙に合わせる」を選んでください</source>
        <translation>At true size (1 mm a cell) a %1 × %2 maze does not fit on this paper: choose a larger paper or Fit to Paper</translation>
    </message>
    <message>
        <source>画像を保存しました: </source>
        <translation>Exported the picture: </translation>
    </message>
    <message>
        <source>PDF(*.pdf) (*.pdf)</source>
        <translation>PDF (*.pdf) (*.pdf)</translation>
    </message>
    <message>
        <source>PDFを保存しました: </source>
        <translation>Saved the PDF: </translation>
    </message>
    <message>
        <source>タイトル「%1」は行に収まらないので切りました</source>
        <extracomment>A title too long for its line even in the smallest letters: the title as given.</extracomment>
        <translation>The title &quot;%1&quot; was too long for its line and is cut</translation>
    </message>
    <message>
        <source>迷路にマスがありません</source>
        <translation>the grid has no cells</translation>
    </message>
    <message>
        <source>描く文字がありません</source>
        <translation>no text to draw</translation>
    </message>
    <message>
        <source>書体を読めません</source>
        <translation>the fonts could not be read</translation>
    </message>
    <message>
        <source>書体「%1」がありません</source>
        <translation>there is no font family named %1</translation>
    </message>
    <message>
        <source>書体「%1」にない文字があります: %2</source>
        <translation>the font %1 has no letter for %2</translation>
    </message>
    <message>
        <source>この書体ではこの文字が描けません</source>
        <translation>the font draws nothing for this text</translation>
    </message>
    <message>
        <source>文字を描くメモリが足りません</source>
        <translation>not enough memory for the text</translation>
    </message>
    <message>
        <source>%1 × %2 マスでは文字が細すぎます</source>
        <translation>the letters are too thin for a grid of %1 × %2 cells</translation>
    </message>
    <message>
        <source>形の内と外を入れ替える(&amp;I)</source>
        <translation>&amp;Invert: swap inside and outside</translation>
    </message>
    <message>
        <source>背景の側を迷路にします</source>
        <translation>Makes the maze of the picture&apos;s ground</translation>
    </message>
    <message>
        <source>この用紙 (%1) には印刷できません: 用紙の一覧から選んでください</source>
        <translation>Cannot print on this paper (%1): choose one of the list</translation>
    </message>
    <message>
        <source>&#x3000;難しさ %1・答え %2 マス</source>
        <extracomment>Follows 迷路が完成しました: the grade from 1 to 5 and the answer&apos;s length in cells.</extracomment>
        <translation> — difficulty %1, answer %2 cells</translation>
    </message>
    <message>
        <source>（難しさ %1 は %2 回で出ず）</source>
        <extracomment>The grade chosen did not come out in this many growings; the closest one is shown.</extracomment>
        <translation> (no difficulty %1 in %2 tries)</translation>
    </message>
    <message>
        <source>難しさ %1 の迷路を作っています（%2 回目）</source>
        <translation>Growing a maze of difficulty %1 (try %2)</translation>
    </message>
    <message>
        <source>グラフで保存(&amp;G)...</source>
        <translation>Save as &amp;Graph…</translation>
    </message>
    <message>
        <source>全体を表示(&amp;F)</source>
        <translation>&amp;Fit to Window</translation>
    </message>
    <message>
        <source>迷路文書 (*.json)</source>
        <translation>Maze documents (*.json)</translation>
    </message>
    <message>
        <source>輪の数の値が異常です。</source>
        <translation>The number of rings is not a number.</translation>
    </message>
    <message>
        <source>輪の数は５以上にしてください。</source>
        <translation>There must be at least 5 rings.</translation>
    </message>
    <message>
        <source>輪の数は５００以下にしてください。</source>
        <translation>There can be at most 500 rings.</translation>
    </message>
    <message>
        <source>入口をマス %1 にしました</source>
        <translation>The entrance is now cell %1</translation>
    </message>
    <message>
        <source>出口をマス %1 にしました</source>
        <translation>The exit is now cell %1</translation>
    </message>
    <message>
        <source>形がつながっていません。「部分をつなぐ」でつないでください</source>
        <translation>The shape is in parts. Join them with “Join the Parts”.</translation>
    </message>
    <message>
        <source>迷路の中のマスがありません</source>
        <translation>No cell is inside the maze</translation>
    </message>
    <message>
        <source>PNG画像 (*.png)</source>
        <translation>PNG pictures (*.png)</translation>
    </message>
    <message>
        <source>グラフ (*.json)</source>
        <translation>Graphs (*.json)</translation>
    </message>
    <message>
        <source>グラフの保存に失敗しました: </source>
        <translation>Could not save the graph: </translation>
    </message>
    <message>
        <source>全体を表示しました</source>
        <translation>The whole grid is shown</translation>
    </message>
    <message>
        <source>実寸ではこの迷路がこの用紙に入りません: 大きな用紙か「用紙に合わせる」を選んでください</source>
        <translation>At true size this maze does not fit on this paper: choose a larger paper or Fit to Paper</translation>
    </message>
    <message>
        <source>実寸 (1マス1mm) では %1×%2 の迷路が %3×%4 枚の用紙に入りません: 枚数を増やすか「用紙に合わせる」を選んでください</source>
        <translation>At 1 mm a cell a %1 × %2 maze does not fit %3 × %4 sheets: choose more sheets or Fit to Paper</translation>
    </message>
    <message>
        <source>迷路の本(&amp;B)...</source>
        <translation>Puzzle &amp;Book…</translation>
    </message>
    <message>
        <source>迷路の本</source>
        <translation>Puzzle Book</translation>
    </message>
    <message>
        <source>迷路の本の保存に失敗しました: </source>
        <translation>The puzzle book could not be saved: </translation>
    </message>
    <message>
        <source>迷路の本を作っています...</source>
        <translation>Making the puzzle book…</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>迷路の本を取りやめました: 何も保存していません</source>
        <translation>The puzzle book was cancelled: nothing was saved</translation>
    </message>
    <message>
        <source>迷路の本を作っています: %1 / %2</source>
        <extracomment>The progress of a puzzle book: the mazes made of all.</extracomment>
        <translation>Making the puzzle book: %1 of %2</translation>
    </message>
    <message>
        <source>迷路の本を保存しました: %1 (%2 ページ)</source>
        <extracomment>A puzzle book was saved: its file and its count of pages.</extracomment>
        <translation>Puzzle book saved: %1 (%2 pages)</translation>
    </message>
</context>
<context>
    <name>TzoomWin</name>
    <message>
        <source>拡大図</source>
        <translation>Magnified View</translation>
    </message>
</context>
</TS>
