<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ru_RU">
<context>
    <name>Analysis</name>
    <message>
        <source>при </source>
        <translation>at </translation>
    </message>
    <message>
        <source>неогр.</source>
        <translation>unlimited</translation>
    </message>
    <message>
        <source>Дата расчета (по кривой до %1):</source>
        <translation>Calculation date (curve up to %1):</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>none</translation>
    </message>
    <message>
        <source>и ещё </source>
        <translation>and </translation>
    </message>
    <message>
        <source>при любой цене</source>
        <translation>at any price</translation>
    </message>
    <message>
        <source>при ≥ </source>
        <translation>at ≥ </translation>
    </message>
    <message>
        <source>при ≤ </source>
        <translation>at ≤ </translation>
    </message>
    <message>
        <source>Макс. прибыль: </source>
        <translation>Max profit: </translation>
    </message>
    <message>
        <source>Макс. убыток: </source>
        <translation>Max loss: </translation>
    </message>
    <message>
        <source>Вероятность прибыли: </source>
        <translation>Probability of profit: </translation>
    </message>
    <message>
        <source>Дата расчета (по сетке):</source>
        <translation>Calculation date (grid):</translation>
    </message>
    <message>
        <source>Дата истечения:</source>
        <translation>Expiry:</translation>
    </message>
    <message>
        <source>нет данных</source>
        <translation>no data</translation>
    </message>
    <message>
        <source>Безубыточность: </source>
        <translation>Break-even: </translation>
    </message>
</context>
<context>
    <name>App</name>
    <message>
        <source>это папка</source>
        <translation>a folder</translation>
    </message>
    <message>
        <source>не обычный файл</source>
        <translation>not a regular file</translation>
    </message>
    <message>
        <source>velmora: %s: нет такого файла
</source>
        <translation>velmora: %s: no such file
</translation>
    </message>
    <message>
        <source>velmora: %s…: путь длиннее %lld байт
</source>
        <translation>velmora: %s…: path longer than %lld bytes
</translation>
    </message>
    <message>
        <source>ссылка в никуда, а не файл блокировки</source>
        <translation>a dangling link, not a lock file</translation>
    </message>
    <message>
        <source>папка, а не файл блокировки</source>
        <translation>a folder, not a lock file</translation>
    </message>
    <message>
        <source>не обычный файл, а не файл блокировки</source>
        <translation>not a regular file, not a lock file</translation>
    </message>
    <message>
        <source>файл блокировки не читается: нет права на чтение</source>
        <translation>the lock file cannot be read: no read permission</translation>
    </message>
    <message>
        <source>файл блокировки не читается: </source>
        <translation>the lock file cannot be read: </translation>
    </message>
    <message>
        <source>нет папки для защиты от второго экземпляра; запуск без неё</source>
        <translation>no folder for the guard against a second instance; starting without it</translation>
    </message>
    <message>
        <source>; запуск без защиты</source>
        <translation>; starting without the guard</translation>
    </message>
    <message>
        <source>: не удаётся создать; запуск без защиты</source>
        <translation>: cannot be created; starting without the guard</translation>
    </message>
    <message>
        <source>: занят экземпляром, который не отвечает; запуск без защиты</source>
        <translation>: held by an instance that does not answer; starting without the guard</translation>
    </message>
    <message>
        <source>на месте сокета папка</source>
        <translation>a folder in the socket&apos;s place</translation>
    </message>
    <message>
        <source>; запуск без защиты от второго экземпляра</source>
        <translation>; starting without the guard against a second instance</translation>
    </message>
    <message>
        <source>: масштаб должен быть 1, 2, 3 или 4</source>
        <translation>: the zoom must be 1, 2, 3 or 4</translation>
    </message>
    <message>
        <source>запустите под Xvfb: xvfb-run -a </source>
        <translation>run it under Xvfb: xvfb-run -a </translation>
    </message>
    <message>
        <source>, или без экрана: QT_QPA_PLATFORM=offscreen </source>
        <translation>, or without a screen: QT_QPA_PLATFORM=offscreen </translation>
    </message>
    <message>
        <source>velmora: окно не открывается: платформа Qt не запустилась</source>
        <translation>velmora: the window cannot open: Qt&apos;s platform did not start</translation>
    </message>
    <message>
        <source>velmora: нет дисплея для окна (не заданы DISPLAY и WAYLAND_DISPLAY); </source>
        <translation>velmora: no display for the window (neither DISPLAY nor WAYLAND_DISPLAY is set); </translation>
    </message>
</context>
<context>
    <name>Catalogue</name>
    <message>
        <source>Купить </source>
        <translation>Buy </translation>
    </message>
    <message>
        <source>Продать </source>
        <translation>Sell </translation>
    </message>
    <message>
        <source>КОЛЛ</source>
        <translation>Call</translation>
    </message>
    <message>
        <source>ПУТ</source>
        <translation>Put</translation>
    </message>
    <message>
        <source>Стреддл</source>
        <translation>Straddle</translation>
    </message>
    <message>
        <source>Стренгл</source>
        <translation>Strangle</translation>
    </message>
    <message>
        <source>Стрэп</source>
        <translation>Strap</translation>
    </message>
    <message>
        <source>Стрип</source>
        <translation>Strip</translation>
    </message>
    <message>
        <source>Спред быка, КОЛЛ</source>
        <translation>Bull call spread</translation>
    </message>
    <message>
        <source>Спред медведя, ПУТ</source>
        <translation>Bear put spread</translation>
    </message>
    <message>
        <source>Рэйтио-спред КОЛЛ</source>
        <translation>Call ratio spread</translation>
    </message>
    <message>
        <source>Рэйтио-спред ПУТ</source>
        <translation>Put ratio spread</translation>
    </message>
    <message>
        <source>Бабочка КОЛЛ</source>
        <translation>Call butterfly</translation>
    </message>
    <message>
        <source>Бабочка ПУТ</source>
        <translation>Put butterfly</translation>
    </message>
    <message>
        <source>Кондор КОЛЛ</source>
        <translation>Call condor</translation>
    </message>
    <message>
        <source>Кондор ПУТ</source>
        <translation>Put condor</translation>
    </message>
</context>
<context>
    <name>Chain</name>
    <message>
        <source>»: нужно ключ=заголовок, ключ один из expiry, type, strike, settlement, bid, ask, iv, futures, volume, oi</source>
        <translation>»: expected key=header, the key one of expiry, type, strike, settlement, bid, ask, iv, futures, volume, oi</translation>
    </message>
    <message>
        <source>--columns: ключ </source>
        <translation>--columns: the key </translation>
    </message>
    <message>
        <source> указан дважды</source>
        <translation> is given twice</translation>
    </message>
    <message>
        <source>нет столбца </source>
        <translation>no column </translation>
    </message>
    <message>
        <source> в соответствии столбцов); заголовки: </source>
        <translation> in the column mapping); headers: </translation>
    </message>
    <message>
        <source>столбцы </source>
        <translation>columns </translation>
    </message>
    <message>
        <source> и </source>
        <translation> and </translation>
    </message>
    <message>
        <source> оба читаются как </source>
        <translation> both read as </translation>
    </message>
    <message>
        <source>: взят первый</source>
        <translation>: the first is taken</translation>
    </message>
    <message>
        <source>); заголовки: </source>
        <translation>); headers: </translation>
    </message>
    <message>
        <source>нет ни одного столбца цены (settlement, bid, ask или iv); заголовки: </source>
        <translation>no price column (settlement, bid, ask or iv); headers: </translation>
    </message>
    <message>
        <source>волатильность записана в процентах (</source>
        <translation>the volatility is written in percent (</translation>
    </message>
    <message>
        <source>знак %</source>
        <translation>the % sign</translation>
    </message>
    <message>
        <source>медиана </source>
        <translation>median </translation>
    </message>
    <message>
        <source>): прочитана как доля</source>
        <translation>): read as a fraction</translation>
    </message>
    <message>
        <source> не равно </source>
        <translation> differs from </translation>
    </message>
    <message>
        <source> строки </source>
        <translation> of line </translation>
    </message>
    <message>
        <source> той же экспирации; взято </source>
        <translation> of the same expiry; taken: </translation>
    </message>
    <message>
        <source>экспирация </source>
        <translation>expiry </translation>
    </message>
    <message>
        <source>: цена фьючерса </source>
        <translation>: futures price </translation>
    </message>
    <message>
        <source> по паритету колл-пут на страйках </source>
        <translation> by put-call parity at the strikes </translation>
    </message>
    <message>
        <source>: нет цены фьючерса (ни столбца futures, ни колла и пута с ценой на одном страйке); её строки (</source>
        <translation>: no futures price (no futures column, nor a call and a put priced at one strike); its lines (</translation>
    </message>
    <message>
        <source>) пропущены</source>
        <translation>) are skipped</translation>
    </message>
    <message>
        <source>строка </source>
        <translation>line </translation>
    </message>
    <message>
        <source> повторяет строку </source>
        <translation> repeats line </translation>
    </message>
    <message>
        <source> (экспирация, тип, страйк): оставлена строка </source>
        <translation> (expiry, type, strike): kept line </translation>
    </message>
    <message>
        <source>файл больше </source>
        <translation>the file is larger than </translation>
    </message>
    <message>
        <source> байт (</source>
        <translation> bytes (</translation>
    </message>
    <message>
        <source>): не прочитан</source>
        <translation>): not read</translation>
    </message>
    <message>
        <source>файл пуст: нет строки заголовков</source>
        <translation>the file is empty: no header line</translation>
    </message>
    <message>
        <source>больше </source>
        <translation>more than </translation>
    </message>
    <message>
        <source> строк данных: файл не прочитан</source>
        <translation> data lines: the file is not read</translation>
    </message>
    <message>
        <source>ни одной пригодной строки (прочитано строк данных: </source>
        <translation>no usable line (data lines read: </translation>
    </message>
    <message>
        <source>; строка пропущена</source>
        <translation>; the line is skipped</translation>
    </message>
    <message>
        <source>пусто</source>
        <translation>empty</translation>
    </message>
    <message>
        <source> не число</source>
        <translation> is not a number</translation>
    </message>
    <message>
        <source>: нужно число больше 0</source>
        <translation>: a number above 0 is needed</translation>
    </message>
    <message>
        <source>: нужно число не меньше 0</source>
        <translation>: a number not below 0 is needed</translation>
    </message>
    <message>
        <source> не дата (ГГГГ-ММ-ДД, ДД.ММ.ГГГГ или ГГГГММДД)</source>
        <translation> is not a date (YYYY-MM-DD, DD.MM.YYYY or YYYYMMDD)</translation>
    </message>
    <message>
        <source>: экспирация не позже текущей даты</source>
        <translation>: the expiry is not after the current date</translation>
    </message>
    <message>
        <source> не тип опциона (C/P, call/put, колл/пут)</source>
        <translation> is not an option type (C/P, call/put, колл/пут)</translation>
    </message>
    <message>
        <source>точек меньше пяти (</source>
        <translation>fewer than five points (</translation>
    </message>
    <message>
        <source>): плоская волатильность </source>
        <translation>): flat volatility </translation>
    </message>
    <message>
        <source> на деньгах</source>
        <translation> at the money</translation>
    </message>
    <message>
        <source>SVI без арбитража «бабочка» не найдена: плоская волатильность </source>
        <translation>no SVI free of butterfly arbitrage found: flat volatility </translation>
    </message>
</context>
<context>
    <name>ChartMenu</name>
    <message>
        <source>Сводка...</source>
        <translation>Summary...</translation>
    </message>
    <message>
        <source>Кривая на дату истечения</source>
        <translation>Expiry curve</translation>
    </message>
    <message>
        <source>Копировать</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Открыть как позицию</source>
        <translation>Open as position</translation>
    </message>
</context>
<context>
    <name>ChartPage</name>
    <message>
        <source>Цена: </source>
        <translation>Price: </translation>
    </message>
    <message>
        <source>  Прибыль: </source>
        <translation>  Profit: </translation>
    </message>
    <message>
        <source>Цена	Прибыль на дату расчета	Прибыль на дату истечения
</source>
        <translation>Price	Profit at calculation date	Profit at expiry
</translation>
    </message>
</context>
<context>
    <name>Cli</name>
    <message>
        <source>неизвестный параметр </source>
        <translation>unknown option </translation>
    </message>
    <message>
        <source>нет значения у </source>
        <translation>no value for </translation>
    </message>
    <message>
        <source>у %1 не бывает значения</source>
        <translation>%1 takes no value</translation>
    </message>
    <message>
        <source>у --model бывает black, whaley или binomial, а не </source>
        <translation>--model takes black, whaley or binomial, not </translation>
    </message>
    <message>
        <source>у --</source>
        <translation>--</translation>
    </message>
    <message>
        <source> нужно целое число, а не </source>
        <translation> needs a whole number, not </translation>
    </message>
    <message>
        <source>нужен --outlook rise|fall|move|flat</source>
        <translation>--outlook rise|fall|move|flat is needed</translation>
    </message>
    <message>
        <source>у --outlook бывает rise, fall, move или flat, а не </source>
        <translation>--outlook takes rise, fall, move or flat, not </translation>
    </message>
    <message>
        <source>нужен ровно один из --pick N и --list</source>
        <translation>exactly one of --pick N and --list is needed</translation>
    </message>
    <message>
        <source>--list не сочетается с --</source>
        <translation>--list does not go with --</translation>
    </message>
    <message>
        <source>у --pick нужно целое число, а не </source>
        <translation>--pick needs a whole number, not </translation>
    </message>
    <message>
        <source>нужен ровно один из --call и --put</source>
        <translation>exactly one of --call and --put is needed</translation>
    </message>
    <message>
        <source>нужен --</source>
        <translation>needed: --</translation>
    </message>
    <message>
        <source>нужен файл позиции: velmora position ФАЙЛ</source>
        <translation>a position file is needed: velmora position FILE</translation>
    </message>
    <message>
        <source>лишний аргумент </source>
        <translation>extra argument </translation>
    </message>
    <message>
        <source>--dates - даты таблицы: нужен и --table</source>
        <translation>--dates are the table&apos;s dates: --table is needed too</translation>
    </message>
    <message>
        <source> - цены таблицы и кривой: нужен --table или --points</source>
        <translation> are the prices of the table and the curve: --table or --points is needed</translation>
    </message>
    <message>
        <source>параметры не разобраны</source>
        <translation>the options could not be read</translation>
    </message>
    <message>
        <source>у --format бывает table, csv или json, а не </source>
        <translation>--format takes table, csv or json, not </translation>
    </message>
    <message>
        <source>перед </source>
        <translation>before </translation>
    </message>
    <message>
        <source>неизвестная команда </source>
        <translation>unknown command </translation>
    </message>
    <message>
        <source>velmora: вывод не записан: </source>
        <translation>velmora: output not written: </translation>
    </message>
    <message>
        <source>Цена: </source>
        <translation>Price: </translation>
    </message>
    <message>
        <source>  Волатил.: </source>
        <translation>  Vol.: </translation>
    </message>
    <message>
        <source>  Шаг: </source>
        <translation>  Step: </translation>
    </message>
    <message>
        <source>  Кол-во: </source>
        <translation>  Count: </translation>
    </message>
    <message>
        <source>Дата истечения: </source>
        <translation>Expiry: </translation>
    </message>
    <message>
        <source>, дней: </source>
        <translation>, days: </translation>
    </message>
    <message>
        <source>)  Сегодня: </source>
        <translation>)  Today: </translation>
    </message>
    <message>
        <source>Модель: </source>
        <translation>Model: </translation>
    </message>
    <message>
        <source>КОЛЛ </source>
        <translation>CALL </translation>
    </message>
    <message>
        <source>ПУТ </source>
        <translation>PUT </translation>
    </message>
    <message>
        <source>, премия </source>
        <translation>, premium </translation>
    </message>
    <message>
        <source>Подразумеваемая волатильность: </source>
        <translation>Implied volatility: </translation>
    </message>
    <message>
        <source>: премия не выше дисконтированной внутренней стоимости (</source>
        <translation>: the premium is not above the discounted intrinsic value (</translation>
    </message>
    <message>
        <source>: премия не ниже предела (</source>
        <translation>: the premium is not below the bound (</translation>
    </message>
    <message>
        <source>: дисконтированная цена фьючерса)</source>
        <translation>: the discounted futures price)</translation>
    </message>
    <message>
        <source>: дисконтированный страйк)</source>
        <translation>: the discounted strike)</translation>
    </message>
    <message>
        <source>: до истечения не осталось времени</source>
        <translation>: no time is left to expiry</translation>
    </message>
    <message>
        <source>: премия не выше </source>
        <translation>: the premium is not above </translation>
    </message>
    <message>
        <source>внутренней стоимости (</source>
        <translation>the intrinsic value (</translation>
    </message>
    <message>
        <source>дисконтированной внутренней стоимости (</source>
        <translation>the discounted intrinsic value (</translation>
    </message>
    <message>
        <source>цена фьючерса</source>
        <translation>the futures price</translation>
    </message>
    <message>
        <source>дисконтированная цена фьючерса</source>
        <translation>the discounted futures price</translation>
    </message>
    <message>
        <source>страйк</source>
        <translation>the strike</translation>
    </message>
    <message>
        <source>дисконтированный страйк</source>
        <translation>the discounted strike</translation>
    </message>
    <message>
        <source>velmora: IV: нет решения</source>
        <translation>velmora: IV: no solution</translation>
    </message>
    <message>
        <source>Whaley (американские)</source>
        <translation>Whaley (American)</translation>
    </message>
    <message>
        <source>биномиальное дерево (американские)</source>
        <translation>binomial tree (American)</translation>
    </message>
    <message>
        <source>Текущая дата задана неверно!</source>
        <translation>The current date is wrong!</translation>
    </message>
    <message>
        <source>): от </source>
        <translation>): from </translation>
    </message>
    <message>
        <source> до </source>
        <translation> to </translation>
    </message>
    <message>
        <source>--dates: число дат от 2 до </source>
        <translation>--dates: a count of dates from 2 to </translation>
    </message>
    <message>
        <source>, а не </source>
        <translation>, not </translation>
    </message>
    <message>
        <source>--dates: нужны даты ГГГГ-ММ-ДД[TЧЧ:ММ] через запятую или их число, а не </source>
        <translation>--dates: dates YYYY-MM-DD[Thh:mm] separated by commas or their count are needed, not </translation>
    </message>
    <message>
        <source>--dates: не больше </source>
        <translation>--dates: at most </translation>
    </message>
    <message>
        <source> дат</source>
        <translation> dates</translation>
    </message>
    <message>
        <source>: нужна цена, число не меньше 0, а не </source>
        <translation>: a price is needed, a number not below 0, not </translation>
    </message>
    <message>
        <source>--from, --to: цены вокруг фьючерса </source>
        <translation>--from, --to: prices around the futures price </translation>
    </message>
    <message>
        <source> не составить, нужны обе</source>
        <translation> cannot be made, both are needed</translation>
    </message>
    <message>
        <source> больше --to </source>
        <translation> is above --to </translation>
    </message>
    <message>
        <source> (по умолчанию)</source>
        <translation> (the default)</translation>
    </message>
    <message>
        <source> (--from по умолчанию)</source>
        <translation> (--from the default)</translation>
    </message>
    <message>
        <source>--count: число цен от 1 до </source>
        <translation>--count: a count of prices from 1 to </translation>
    </message>
    <message>
        <source>--count 1: одна цена бывает, только когда --from = --to</source>
        <translation>--count 1: a single price only when --from = --to</translation>
    </message>
    <message>
        <source>--count: при --from = --to цена одна</source>
        <translation>--count: with --from = --to there is one price</translation>
    </message>
    <message>
        <source>--count: цены от --from до --to сливаются или не числа, нужно меньше цен</source>
        <translation>--count: the prices from --from to --to merge or are not numbers, fewer prices are needed</translation>
    </message>
    <message>
        <source>--from, --to: цены от </source>
        <translation>--from, --to: the prices from </translation>
    </message>
    <message>
        <source> сливаются или не числа, нужно меньше цен (--count, сейчас </source>
        <translation> merge or are not numbers, fewer prices are needed (--count, now </translation>
    </message>
    <message>
        <source> за один запрос</source>
        <translation> in one request</translation>
    </message>
    <message>
        <source>--vol-shift: нужно число (доля: 0.05, -0.1), а не </source>
        <translation>--vol-shift: a number is needed (a fraction: 0.05, -0.1), not </translation>
    </message>
    <message>
        <source>по отношению к ближней</source>
        <translation>by ratio to the front</translation>
    </message>
    <message>
        <source>по разнице с ближней</source>
        <translation>by spread to the front</translation>
    </message>
    <message>
        <source>Позиция: </source>
        <translation>Position: </translation>
    </message>
    <message>
        <source>Сейчас: </source>
        <translation>Now: </translation>
    </message>
    <message>
        <source>  Множитель: </source>
        <translation>  Multiplier: </translation>
    </message>
    <message>
        <source>  Фьючерсы: </source>
        <translation>  Futures: </translation>
    </message>
    <message>
        <source>Ближняя экспирация: </source>
        <translation>Front expiry: </translation>
    </message>
    <message>
        <source> (дней: </source>
        <translation> (days: </translation>
    </message>
    <message>
        <source>)  Фьючерс: </source>
        <translation>)  Futures: </translation>
    </message>
    <message>
        <source>Сдвиг волатильности: </source>
        <translation>Volatility shift: </translation>
    </message>
    <message>
        <source>Нога</source>
        <translation>Leg</translation>
    </message>
    <message>
        <source>Экспирация</source>
        <translation>Expiry</translation>
    </message>
    <message>
        <source>Страйк</source>
        <translation>Strike</translation>
    </message>
    <message>
        <source>Фьючерс</source>
        <translation>Futures</translation>
    </message>
    <message>
        <source>Волат.</source>
        <translation>Vol.</translation>
    </message>
    <message>
        <source>доля</source>
        <translation>fraction</translation>
    </message>
    <message>
        <source>Вход</source>
        <translation>Entry</translation>
    </message>
    <message>
        <source>Стоим.</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Прибыль</source>
        <translation>Profit</translation>
    </message>
    <message>
        <source>Итог</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Чистая премия: </source>
        <translation>Net premium: </translation>
    </message>
    <message>
        <source> уплачено</source>
        <translation> paid</translation>
    </message>
    <message>
        <source> получено</source>
        <translation> received</translation>
    </message>
    <message>
        <source>  Опционы сейчас: </source>
        <translation>  Options now: </translation>
    </message>
    <message>
        <source>Дельта</source>
        <translation>Delta</translation>
    </message>
    <message>
        <source>Гамма</source>
        <translation>Gamma</translation>
    </message>
    <message>
        <source>Тета</source>
        <translation>Theta</translation>
    </message>
    <message>
        <source>Вега</source>
        <translation>Vega</translation>
    </message>
    <message>
        <source>Ро</source>
        <translation>Rho</translation>
    </message>
    <message>
        <source>Позиция</source>
        <translation>Position</translation>
    </message>
    <message>
        <source> (ниже показанных цен)</source>
        <translation> (below the prices shown)</translation>
    </message>
    <message>
        <source> (выше показанных цен)</source>
        <translation> (above the prices shown)</translation>
    </message>
    <message>
        <source>Дата расчета </source>
        <translation>Calculation date </translation>
    </message>
    <message>
        <source>, суммы в </source>
        <translation>, amounts in </translation>
    </message>
    <message>
        <source>  Ожидаемая прибыль: </source>
        <translation>  Expected profit: </translation>
    </message>
    <message>
        <source>  Вероятность макс. прибыли: </source>
        <translation>  Probability of max profit: </translation>
    </message>
    <message>
        <source>  Вероятность макс. убытка: </source>
        <translation>  Probability of max loss: </translation>
    </message>
    <message>
        <source>  Цены ниже </source>
        <translation>  Prices below </translation>
    </message>
    <message>
        <source> вне расчета: </source>
        <translation> outside the analysis: </translation>
    </message>
    <message>
        <source>Сейчас</source>
        <translation>Now</translation>
    </message>
    <message>
        <source>Прибыль, </source>
        <translation>Profit, </translation>
    </message>
    <message>
        <source>: строки - фьючерс </source>
        <translation>: rows - futures </translation>
    </message>
    <message>
        <source>, столбцы - даты расчета</source>
        <translation>, columns - calculation dates</translation>
    </message>
    <message>
        <source>Кривая прибыли, </source>
        <translation>Profit curve, </translation>
    </message>
    <message>
        <source>На дату расчета</source>
        <translation>At calc. date</translation>
    </message>
    <message>
        <source>На дату истечения</source>
        <translation>At expiry</translation>
    </message>
    <message>
        <source>Нет такой даты истечения</source>
        <translation>No such expiry</translation>
    </message>
    <message>
        <source>». Есть: </source>
        <translation>». There are: </translation>
    </message>
    <message>
        <source>КОЛЛ</source>
        <translation>CALL</translation>
    </message>
    <message>
        <source>ПУТ</source>
        <translation>PUT</translation>
    </message>
    <message>
        <source>Спр ст</source>
        <translation>Fair val</translation>
    </message>
    <message>
        <source>velmora: шаг </source>
        <translation>velmora: step </translation>
    </message>
    <message>
        <source> из </source>
        <translation> of </translation>
    </message>
    <message>
        <source>) не выполнен: комбинация оставлена как была
</source>
        <translation>) not done: the combination is left as it was
</translation>
    </message>
    <message>
        <source>velmora: позиция не составлена (--save-position): </source>
        <translation>velmora: no position made (--save-position): </translation>
    </message>
    <message>
        <source>для этого ожидания предложений нет</source>
        <translation>no offers for this outlook</translation>
    </message>
    <message>
        <source>номер от 0 до </source>
        <translation>a number from 0 to </translation>
    </message>
    <message>
        <source> (--date): от </source>
        <translation> (--date): from </translation>
    </message>
    <message>
        <source>Цена</source>
        <translation>Price</translation>
    </message>
    <message>
        <source>Дельта:</source>
        <translation>Delta:</translation>
    </message>
    <message>
        <source>Гамма:</source>
        <translation>Gamma:</translation>
    </message>
    <message>
        <source>Тета:</source>
        <translation>Theta:</translation>
    </message>
    <message>
        <source>Вега:</source>
        <translation>Vega:</translation>
    </message>
    <message>
        <source>Кривая прибыли:</source>
        <translation>Profit curve:</translation>
    </message>
    <message>
        <source>Дата расчета: </source>
        <translation>Calc. date: </translation>
    </message>
    <message>
        <source>нужен файл цепочки: velmora chain ФАЙЛ</source>
        <translation>a chain file is needed: velmora chain FILE</translation>
    </message>
    <message>
        <source>у --style бывает premium или margined, а не </source>
        <translation>--style takes premium or margined, not </translation>
    </message>
    <message>
        <source>у --fit бывает svi или points, а не </source>
        <translation>--fit takes svi or points, not </translation>
    </message>
    <message>
        <source> нужна команда: sheet, strategy, iv, position или chain</source>
        <translation> a command is needed: sheet, strategy, iv, position or chain</translation>
    </message>
    <message>
        <source>ещё сообщений: %1</source>
        <translation>more messages: %1</translation>
    </message>
    <message>
        <source>--model %1: котировок: %2, а для модели %1 — не больше %3 за один запрос</source>
        <translation>--model %1: %2 quotes, while the %1 model takes at most %3 in one request</translation>
    </message>
    <message>
        <source>Цепочка: %1  Строк данных: %2, пропущено: %3</source>
        <translation>Chain: %1  Data lines: %2, skipped: %3</translation>
    </message>
    <message>
        <source>Сейчас: %1  Rf: %2  Модель: %3</source>
        <translation>Now: %1  Rf: %2  Model: %3</translation>
    </message>
    <message>
        <source>Стиль: %1  Улыбка: %2</source>
        <translation>Style: %1  Smile: %2</translation>
    </message>
    <message>
        <source> и </source>
        <translation> and </translation>
    </message>
    <message>
        <source>нет (ни одной подразумеваемой волатильности)</source>
        <translation>none (no implied volatility)</translation>
    </message>
    <message>
        <source> (точек: %1)</source>
        <translation> (points: %1)</translation>
    </message>
    <message>
        <source>через точки</source>
        <translation>through the points</translation>
    </message>
    <message>
        <source>плоская</source>
        <translation>flat</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>none</translation>
    </message>
    <message>
        <source>Волатил. на деньгах: %1  Улыбка: %2</source>
        <translation>ATM vol.: %1  Smile: %2</translation>
    </message>
    <message>
        <source>  Ошибка, пункты волатильности: СКО %1, наибольшая %2</source>
        <translation>  Error, vol. points: RMS %1, max %2</translation>
    </message>
    <message>
        <source>Арбитраж: нет</source>
        <translation>Arbitrage: none</translation>
    </message>
    <message>
        <source>Арбитраж «бабочка» в котировках: страйки %1</source>
        <translation>Butterfly arbitrage in the quotes: strikes %1</translation>
    </message>
    <message>
        <source>Арбитраж «бабочка» улыбки: страйки %1</source>
        <translation>Butterfly arbitrage in the smile: strikes %1</translation>
    </message>
    <message>
        <source>Календарный арбитраж: дисперсия ниже, чем у %1, на страйках %2</source>
        <translation>Calendar arbitrage: total variance below %1&apos;s at the strikes %2</translation>
    </message>
    <message>
        <source>Экспирация %1 (дней: %2)  Фьючерс: %3</source>
        <translation>Expiry %1 (days: %2)  Futures: %3</translation>
    </message>
    <message>
        <source> (из столбца)</source>
        <translation> (from its column)</translation>
    </message>
    <message>
        <source>  фьючерс по паритету колл-пут на страйках %1</source>
        <translation>  futures by put-call parity at the strikes %1</translation>
    </message>
    <message>
        <source>Тип</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Покупка</source>
        <translation>Bid</translation>
    </message>
    <message>
        <source>Продажа</source>
        <translation>Ask</translation>
    </message>
    <message>
        <source>Расч.</source>
        <translation>Settle</translation>
    </message>
    <message>
        <source>IV файла</source>
        <translation>File IV</translation>
    </message>
    <message>
        <source>Улыбка</source>
        <translation>Smile</translation>
    </message>
    <message>
        <source>Объем</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>ОИ</source>
        <translation>OI</translation>
    </message>
    <message>
        <source>* - точка улыбки (где у страйка IV колла и пута - того, что вне денег)</source>
        <translation>* - a point of the smile (where a strike has a call&apos;s and a put&apos;s IV: the OTM option&apos;s)</translation>
    </message>
    <message>
        <source>Дельта - при IV опциона, без нее - при волатильности улыбки</source>
        <translation>Delta - at the option&apos;s IV, without one at the smile&apos;s volatility</translation>
    </message>
    <message>
        <source>маржируемые (без дисконтирования и досрочного исполнения)</source>
        <translation>margined (no discounting, no early exercise)</translation>
    </message>
    <message>
        <source>премия при сделке</source>
        <translation>premium paid up front</translation>
    </message>
    <message>
        <source>≤ внутр.</source>
        <translation>≤ intr.</translation>
    </message>
    <message>
        <source>≥ предела</source>
        <translation>≥ bound</translation>
    </message>
    <message>
        <source>нет цены</source>
        <translation>no price</translation>
    </message>
    <message>
        <source>пок&gt;прод</source>
        <translation>bid&gt;ask</translation>
    </message>
    <message>
        <source>IV файла 0</source>
        <translation>file IV 0</translation>
    </message>
    <message>
        <source>нет срока</source>
        <translation>no time</translation>
    </message>
    <message>
        <source>не число</source>
        <translation>bad input</translation>
    </message>
    <message>
        <source>цена не выше стоимости при нулевой волатильности (внутренней)</source>
        <translation>price not above the value at zero volatility (intrinsic)</translation>
    </message>
    <message>
        <source>цена не ниже стоимости при неограниченной волатильности</source>
        <translation>price not below the value at unlimited volatility</translation>
    </message>
    <message>
        <source>ни покупки с продажей, ни расчетной цены, ни IV файла</source>
        <translation>no bid and ask, no settlement price, no IV in the file</translation>
    </message>
    <message>
        <source>покупка выше продажи</source>
        <translation>bid above ask</translation>
    </message>
    <message>
        <source>волатильность файла 0</source>
        <translation>the file&apos;s volatility is 0</translation>
    </message>
    <message>
        <source>до экспирации не осталось времени</source>
        <translation>no time left to expiry</translation>
    </message>
    <message>
        <source>фьючерс, страйк или цена - не положительное число</source>
        <translation>futures, strike or price not a positive number</translation>
    </message>
    <message>
        <source>по точкам (%1)</source>
        <translation>through the points (%1)</translation>
    </message>
    <message>
        <source>  Опционы: маржируемые (без дисконта и премии)</source>
        <translation>  Options: margined (no discounting, no premium)</translation>
    </message>
    <message>
        <source>Премия: не уплачивается (маржируемые), вход %1</source>
        <translation>Premium: none paid (margined), entries %1</translation>
    </message>
    <message>
        <source> в покупку</source>
        <translation> bought</translation>
    </message>
    <message>
        <source> в продажу</source>
        <translation> sold</translation>
    </message>
    <message>
        <source>у --sticky бывает strike или moneyness, а не </source>
        <translation>--sticky takes strike or moneyness, not </translation>
    </message>
    <message>
        <source> - для рынка из цепочки: нужен и --chain</source>
        <translation> is for a market from a chain: --chain is needed too</translation>
    </message>
    <message>
        <source>да, ноги</source>
        <translation>yes, legs</translation>
    </message>
    <message>
        <source>да</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>Цепочка: %1  Улыбка: %2  Строк данных: %3, пропущено: %4</source>
        <translation>Chain: %1  Smile: %2  Data rows: %3, skipped: %4</translation>
    </message>
    <message>
        <source>Экспирации рынка из цепочки: %1 из %2, страйков: %3</source>
        <translation>Market expiries from the chain: %1 of %2, strikes: %3</translation>
    </message>
    <message>
        <source>Откуда</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>Страйков</source>
        <translation>Strikes</translation>
    </message>
    <message>
        <source>Точек</source>
        <translation>Points</translation>
    </message>
    <message>
        <source>СКО</source>
        <translation>RMS</translation>
    </message>
    <message>
        <source>пункты</source>
        <translation>points</translation>
    </message>
    <message>
        <source>Наиб.</source>
        <translation>Max</translation>
    </message>
    <message>
        <source>Взята</source>
        <translation>Taken</translation>
    </message>
    <message>
        <source>столбец</source>
        <translation>column</translation>
    </message>
    <message>
        <source>паритет</source>
        <translation>parity</translation>
    </message>
    <message>
        <source>Улыбки: %1 (ноги - по улыбке в страйке, %2)</source>
        <translation>Smiles: %1 (legs on the smile at their strikes, %2)</translation>
    </message>
    <message>
        <source>Греки: %1 (дельта с наклоном улыбки)</source>
        <translation>Greeks: %1 (delta with the smile&apos;s slope)</translation>
    </message>
    <message>
        <source>Греки: %1</source>
        <translation>Greeks: %1</translation>
    </message>
</context>
<context>
    <name>Dialog</name>
    <message>
        <source>Расчёт опционов</source>
        <translation>Options calculator</translation>
    </message>
    <message>
        <source>Группа разработки Velmora</source>
        <translation>The Velmora team</translation>
    </message>
    <message>
        <source>Цена:</source>
        <translation>Price:</translation>
    </message>
    <message>
        <source>Волатил.:</source>
        <translation>Vol.:</translation>
    </message>
    <message>
        <source>Шаг: </source>
        <translation>Step: </translation>
    </message>
    <message>
        <source>Кол-во: </source>
        <translation>Count: </translation>
    </message>
    <message>
        <source>Дата истечения: </source>
        <translation>Expiry: </translation>
    </message>
    <message>
        <source>Рассчитать опц.цены/греки</source>
        <translation>Option prices/greeks</translation>
    </message>
    <message>
        <source>Страйки: </source>
        <translation>Strikes: </translation>
    </message>
    <message>
        <source>Предложить варианты
спредов/комбинаций </source>
        <translation>Suggest spreads
and combinations</translation>
    </message>
    <message>
        <source>КОЛЛ</source>
        <translation>CALL</translation>
    </message>
    <message>
        <source>ПУТ</source>
        <translation>PUT</translation>
    </message>
    <message>
        <source>&lt; Назад</source>
        <translation>&lt; Back</translation>
    </message>
    <message>
        <source>Далее &gt;</source>
        <translation>Next &gt;</translation>
    </message>
    <message>
        <source>Поведение базисного актива: </source>
        <translation>Outlook for the futures: </translation>
    </message>
    <message>
        <source>Рост</source>
        <translation>Rise</translation>
    </message>
    <message>
        <source>Падение</source>
        <translation>Fall</translation>
    </message>
    <message>
        <source>Резкое изменение</source>
        <translation>Sharp move</translation>
    </message>
    <message>
        <source>Боковик</source>
        <translation>Sideways</translation>
    </message>
    <message>
        <source>Ограниченные убытки</source>
        <translation>Limited loss</translation>
    </message>
    <message>
        <source>Выберите комб. позицию: </source>
        <translation>Choose a strategy: </translation>
    </message>
    <message>
        <source>Смещ: </source>
        <translation>Shift:</translation>
    </message>
    <message>
        <source>Раздв: </source>
        <translation>Width:</translation>
    </message>
    <message>
        <source>Страйк: </source>
        <translation>Strike:</translation>
    </message>
    <message>
        <source>Цена: </source>
        <translation>Price</translation>
    </message>
    <message>
        <source>Спр ст:</source>
        <translation>Fair:</translation>
    </message>
    <message>
        <source>Итог</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Дата расчета: </source>
        <translation>Calc. date: </translation>
    </message>
    <message>
        <source>Дельта: </source>
        <translation>Delta</translation>
    </message>
    <message>
        <source>Гамма: </source>
        <translation>Gamma</translation>
    </message>
    <message>
        <source>Тета: </source>
        <translation>Theta</translation>
    </message>
    <message>
        <source>Вега: </source>
        <translation>Vega</translation>
    </message>
    <message>
        <source>Минипортфель</source>
        <translation>Mini portfolio</translation>
    </message>
</context>
<context>
    <name>Expiry</name>
    <message>
        <source>Март</source>
        <translation>March</translation>
    </message>
    <message>
        <source>Июнь</source>
        <translation>June</translation>
    </message>
    <message>
        <source>Сентябрь</source>
        <translation>September</translation>
    </message>
    <message>
        <source>Декабрь</source>
        <translation>December</translation>
    </message>
</context>
<context>
    <name>Help</name>
    <message>
        <source>цена</source>
        <translation>price</translation>
    </message>
    <message>
        <source>цена фьючерса (поле «Цена»)</source>
        <translation>futures price (the field &quot;Price&quot;)</translation>
    </message>
    <message>
        <source>ставка</source>
        <translation>rate</translation>
    </message>
    <message>
        <source>безрисковая ставка, доля: 0.07 (поле «Rf»)</source>
        <translation>risk-free rate, a fraction: 0.07 (the field &quot;Rf&quot;)</translation>
    </message>
    <message>
        <source>доля</source>
        <translation>frac</translation>
    </message>
    <message>
        <source>волатильность, доля: 0.3 (поле «Волатил.»)</source>
        <translation>volatility, a fraction: 0.3 (the field &quot;Vol.&quot;)</translation>
    </message>
    <message>
        <source>шаг</source>
        <translation>step</translation>
    </message>
    <message>
        <source>шаг страйков (поле «Шаг»)</source>
        <translation>strike step (the field &quot;Step&quot;)</translation>
    </message>
    <message>
        <source>число</source>
        <translation>number</translation>
    </message>
    <message>
        <source>число страйков, только цифры (поле «Кол-во»)</source>
        <translation>number of strikes, digits only (the field &quot;Count&quot;)</translation>
    </message>
    <message>
        <source>дата</source>
        <translation>date</translation>
    </message>
    <message>
        <source>истечение: «Март, 2027», начало («сент») или ГГГГ-ММ</source>
        <translation>expiry: &quot;March, 2027&quot;, its start (&quot;sep&quot;) or YYYY-MM</translation>
    </message>
    <message>
        <source>сегодня: ГГГГ-ММ-ДД[TЧЧ:ММ] вместо часов компьютера</source>
        <translation>today: YYYY-MM-DD[Thh:mm] in place of the computer&apos;s clock</translation>
    </message>
    <message>
        <source>вид</source>
        <translation>form</translation>
    </message>
    <message>
        <source>вывод: table (таблица, по умолчанию), csv или json</source>
        <translation>output: table (the default), csv or json</translation>
    </message>
    <message>
        <source>эта справка</source>
        <translation>this help</translation>
    </message>
    <message>
        <source>модель</source>
        <translation>model</translation>
    </message>
    <message>
        <source>black (по умолчанию), whaley или binomial</source>
        <translation>black (the default), whaley or binomial</translation>
    </message>
    <message>
        <source>ожидание</source>
        <translation>outlook</translation>
    </message>
    <message>
        <source>rise рост, fall падение, move резкое изм., flat боковик</source>
        <translation>rise, fall, move (a sharp move) or flat (sideways)</translation>
    </message>
    <message>
        <source>только стратегии с ограниченными убытками</source>
        <translation>only strategies of limited loss</translation>
    </message>
    <message>
        <source>список предложений для ожидания: номер и название</source>
        <translation>the offers for the outlook: number and name</translation>
    </message>
    <message>
        <source>построить предложение номер N (с 0)</source>
        <translation>build offer number N (from 0)</translation>
    </message>
    <message>
        <source>сместить страйки на N шагов (N &lt; 0 - вниз), как «Смещ»</source>
        <translation>shift the strikes by N steps (N &lt; 0: down), as &quot;Shift&quot;</translation>
    </message>
    <message>
        <source>раздвинуть на N шагов (N &lt; 0 - сдвинуть), как «Раздв»</source>
        <translation>widen by N steps (N &lt; 0: narrow), as &quot;Width&quot;</translation>
    </message>
    <message>
        <source>дата расчета ГГГГ-ММ-ДД[TЧЧ:ММ] (иначе дата истечения)</source>
        <translation>calculation date YYYY-MM-DD[Thh:mm] (else the expiry)</translation>
    </message>
    <message>
        <source>добавить кривую прибыли на дату расчета и на истечение</source>
        <translation>add the profit curve at the calculation date and at expiry</translation>
    </message>
    <message>
        <source>файл</source>
        <translation>file</translation>
    </message>
    <message>
        <source>записать комбинацию в файл позиции</source>
        <translation>write the combination to a position file</translation>
    </message>
    <message>
        <source>страйк</source>
        <translation>the strike</translation>
    </message>
    <message>
        <source>премия опциона</source>
        <translation>the option&apos;s premium</translation>
    </message>
    <message>
        <source>опцион КОЛЛ</source>
        <translation>a call</translation>
    </message>
    <message>
        <source>опцион ПУТ</source>
        <translation>a put</translation>
    </message>
    <message>
        <source>дата расчета ГГГГ-ММ-ДД[TЧЧ:ММ] (иначе 1-е истечение)</source>
        <translation>calculation date YYYY-MM-DD[Thh:mm] (else the first expiry)</translation>
    </message>
    <message>
        <source>сейчас: ГГГГ-ММ-ДД[TЧЧ:ММ] вместо now файла</source>
        <translation>now: YYYY-MM-DD[Thh:mm] in place of the file&apos;s now</translation>
    </message>
    <message>
        <source>вместо model файла: black, whaley или binomial</source>
        <translation>in place of the file&apos;s model: black, whaley or binomial</translation>
    </message>
    <message>
        <source>прибавить к волатильности всех ног: 0.05, -0.1</source>
        <translation>add to every leg&apos;s volatility: 0.05, -0.1</translation>
    </message>
    <message>
        <source>таблица прибыли: даты x цены</source>
        <translation>profit table: dates x prices</translation>
    </message>
    <message>
        <source>даты</source>
        <translation>dates</translation>
    </message>
    <message>
        <source>даты таблицы: список через запятую или их число</source>
        <translation>the table&apos;s dates: a comma-separated list or their count</translation>
    </message>
    <message>
        <source>первая цена таблицы и кривой (фьючерс ближней)</source>
        <translation>first price of the table and the curve (front futures)</translation>
    </message>
    <message>
        <source>последняя цена</source>
        <translation>last price</translation>
    </message>
    <message>
        <source>число цен</source>
        <translation>number of prices</translation>
    </message>
    <message>
        <source>кривая прибыли: на дату расчета, сейчас и на истечение</source>
        <translation>profit curve: at the calculation date, now and at expiry</translation>
    </message>
    <message>
        <source>velmora sheet     [ввод] [--model модель] [--format table|csv|json]
</source>
        <translation>velmora sheet     [inputs] [--model model] [--format table|csv|json]
</translation>
    </message>
    <message>
        <source>velmora strategy  [ввод] --outlook rise|fall|move|flat [--limited]
                  (--pick N | --list) [--shift N] [--widen N] [--date дата]
                  [--points] [--save-position файл] [--format ...]
</source>
        <translation>velmora strategy  [inputs] --outlook rise|fall|move|flat [--limited]
                  (--pick N | --list) [--shift N] [--widen N] [--date date]
                  [--points] [--save-position file] [--format ...]
</translation>
    </message>
    <message>
        <source>velmora iv        [ввод] --strike K --premium P (--call | --put)
                  [--model модель] [--format ...]
</source>
        <translation>velmora iv        [inputs] --strike K --premium P (--call | --put)
                  [--model model] [--format ...]
</translation>
    </message>
    <message>
        <source>версия программы</source>
        <translation>the program&apos;s version</translation>
    </message>
    <message>
        <source>открыть окно в N раз крупнее, N от 1 до 4 (запоминается)</source>
        <translation>open the window N times larger, N from 1 to 4 (remembered)</translation>
    </message>
    <message>
        <source>  окну передаются и параметры Qt: -platform, -style, -geometry, -display...
</source>
        <translation>  the window also takes Qt&apos;s options: -platform, -style, -geometry, -display...
</translation>
    </message>
    <message>
        <source>Ввод (не заданное берется из сохраненного окном, иначе по умолчанию окна;
сохраненное командная строка не изменяет):
</source>
        <translation>Inputs (what is not given is taken from what the window stored, else the window&apos;s default;
the command line never changes what is stored):
</translation>
    </message>
    <message>
        <source>Velmora: опционы на фьючерсы по модели Блэка (по --model - американские).
Без параметров открывается окно.

Использование:
</source>
        <translation>Velmora: options on futures by Black&apos;s model (with --model, American ones).
Without arguments the window opens.

Usage:
</translation>
    </message>
    <message>
        <source>
Общие:
</source>
        <translation>
Common:
</translation>
    </message>
    <message>
        <source>
Без команды:
</source>
        <translation>
Without a command:
</translation>
    </message>
    <message>
        <source>Использование:
</source>
        <translation>Usage:
</translation>
    </message>
    <message>
        <source>Параметры:
</source>
        <translation>Options:
</translation>
    </message>
    <message>
        <source>Общие:
</source>
        <translation>Common:
</translation>
    </message>
    <message>
        <source>язык</source>
        <translation>language</translation>
    </message>
    <message>
        <source>ru или en: язык вывода и окна (иначе язык локали)</source>
        <translation>ru or en: the language of the output and the window (else the locale&apos;s)</translation>
    </message>
    <message>
        <source>стиль</source>
        <translation>style</translation>
    </message>
    <message>
        <source>premium (премия при сделке, по умолчанию) или margined</source>
        <translation>premium (premium paid up front, the default) or margined</translation>
    </message>
    <message>
        <source>улыбка</source>
        <translation>smile</translation>
    </message>
    <message>
        <source>svi (по умолчанию) или points (через точки)</source>
        <translation>svi (the default) or points (through the points)</translation>
    </message>
    <message>
        <source>столбцы</source>
        <translation>columns</translation>
    </message>
    <message>
        <source>столбцы файла: strike=Strike,type=Right,...</source>
        <translation>the file&apos;s columns: strike=Strike,type=Right,...</translation>
    </message>
    <message>
        <source>velmora chain     файл [--model модель] [--style premium|margined]
                  [--fit svi|points] [--columns ключ=столбец,...]
                  [--rate ставка] [--today дата] [--format ...]
</source>
        <translation>velmora chain     file [--model model] [--style premium|margined]
                  [--fit svi|points] [--columns key=column,...]
                  [--rate rate] [--today date] [--format ...]
</translation>
    </message>
    <message>
        <source>Файл цепочки - CSV опционов: экспирация, тип, страйк, цены (расчетная, покупка,
продажа) или волатильность, цена фьючерса; столбцы узнаются по названиям
(docs/chain-file.md, man velmora), иначе --columns. По каждой экспирации: цена
фьючерса и откуда она, волатильность на деньгах, улыбка, ее ошибка и арбитраж;
по каждому опциону: цены, IV или почему ее нет, волатильность улыбки, дельта.
margined - маржируемые опционы: без дисконтирования и досрочного исполнения.

</source>
        <translation>A chain file is a CSV of options: expiry, type, strike, prices (settlement, bid,
ask) or volatility, futures price; its columns are known by their names
(docs/chain-file.md, man velmora), else by --columns. For each expiry: the futures
price and where it comes from, the at-the-money volatility, the smile, its error and
arbitrage; for each option: its prices, its IV or why there is none, the smile&apos;s
volatility, delta. margined - futures-style margined options: no discounting and
no early exercise.

</translation>
    </message>
    <message>
        <source>velmora --help | --version | &lt;команда&gt; --help

Команды:
  sheet     справ. стоимость и греки коллов и путов на всех страйках сетки
  strategy  предложения для ожидания или комбинация: ноги, итог, греки, анализ
  iv        подразумеваемая волатильность премии одного опциона
  position  позиция из файла: ноги, греки, анализ на дату, таблица прибыли
  chain     цепочка опционов из файла: IV страйков, улыбка, арбитраж

</source>
        <translation>velmora --help | --version | &lt;command&gt; --help

Commands:
  sheet     fair values and greeks of calls and puts at every strike of the grid
  strategy  the offers for an outlook, or a combination: legs, total, greeks, analysis
  iv        the implied volatility of one option&apos;s premium
  position  a position from a file: legs, greeks, analysis at a date, profit table
  chain     an option chain from a file: the strikes&apos; IV, the smile, arbitrage

</translation>
    </message>
    <message>
        <source>вместо style файла: premium или margined (маржируемые)</source>
        <translation>in place of the file&apos;s style: premium or margined</translation>
    </message>
    <message>
        <source>рынок из цепочки: экспирации, фьючерсы, улыбки</source>
        <translation>the market from a chain: expiries, futures, smiles</translation>
    </message>
    <message>
        <source>улыбки цепочки: svi (по умолчанию) или points</source>
        <translation>the chain&apos;s smiles: svi (the default) or points</translation>
    </message>
    <message>
        <source>столбцы цепочки: strike=Strike,type=Right,...</source>
        <translation>the chain&apos;s columns: strike=Strike,type=Right,...</translation>
    </message>
    <message>
        <source>записать позицию с рынком цепочки в файл</source>
        <translation>write the position with the chain&apos;s market to a file</translation>
    </message>
    <message>
        <source>правило</source>
        <translation>rule</translation>
    </message>
    <message>
        <source>вместо sticky файла: strike или moneyness</source>
        <translation>instead of the file&apos;s sticky: strike or moneyness</translation>
    </message>
    <message>
        <source>velmora position  файл [--date дата] [--today дата] [--model модель]
                  [--style premium|margined] [--vol-shift доля]
                  [--table [--dates даты]] [--points]
                  [--from цена] [--to цена] [--count N]
                  [--chain файл [--fit svi|points] [--columns ...]
                  [--save-market файл]] [--sticky strike|moneyness]
                  [--format ...]
</source>
        <translation>velmora position  file [--date date] [--today date] [--model model]
                  [--style premium|margined] [--vol-shift fraction]
                  [--table [--dates dates]] [--points]
                  [--from price] [--to price] [--count N]
                  [--chain file [--fit svi|points] [--columns ...]
                  [--save-market file]] [--sticky strike|moneyness]
                  [--format ...]
</translation>
    </message>
    <message>
        <source>Коды завершения:
  0  готово
  1  ошибка вызова: неизвестный параметр, нет значения, несовместимые параметры
  2  неправильные входные данные (сообщение окна и параметр), файл позиции
     или цепочки
  3  шаг --shift или --widen не выполнен: страйки остались как были
  4  нет решения (iv)
  5  вывод не записан (полный диск, файл для чтения); закрытый канал - молча;
     файл --save-position или --save-market не записан
</source>
        <translation>Exit codes:
  0  done
  1  usage error: an unknown option, a missing value, options that do not go together
  2  bad input (the window&apos;s message and the option), a position file
     or a chain file
  3  a --shift or --widen step not done: the strikes stayed as they were
  4  no solution (iv)
  5  output not written (a full disk, a read-only file); a closed pipe - silently;
     the --save-position or --save-market file not written
</translation>
    </message>
    <message>
        <source>Файл позиции - JSON: рынок (now, rate, цена и волатильность каждой экспирации,
в версии 2 - любые даты, улыбки и style) и ноги (call, put, future). Цены
других экспираций следуют за ближней по отношению (curveRule ratio) или по
разнице (spread). Маржируемые опционы (style margined) не дисконтируются,
премия по ним не платится. Поля: man velmora.
С --chain экспирации рынка, их фьючерсы и улыбки берутся из цепочки (ноги и
входы - из файла), --save-market записывает позицию с этим рынком. sticky:
при движении цены страйк сохраняет волатильность (strike) или улыбка
движется с ценой (moneyness).
По умолчанию цены - около фьючерса ближней, даты таблицы - сейчас и экспирации.

</source>
        <translation>A position file is JSON: the market (now, rate, each expiry&apos;s price and volatility;
in version 2 any dates, smiles and the style) and the legs (call, put, future).
The other expiries&apos; prices follow the front one by ratio (curveRule ratio) or by
spread (spread). Margined options (style margined) are not discounted and pay
no premium. Fields: man velmora.
With --chain the market&apos;s expiries, their futures and smiles come from the chain
(the legs and entries from the file); --save-market writes the position with that
market. sticky: as the price moves, each strike keeps its volatility (strike) or
the smile moves with the price (moneyness).
By default the prices lie around the front futures, the table&apos;s dates are now and the expiries.

</translation>
    </message>
</context>
<context>
    <name>Inputs</name>
    <message>
        <source>Неправильно заданы параметры!</source>
        <translation>Invalid parameters!</translation>
    </message>
    <message>
        <source>Ошибка</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Указанная комбинация - пока не поддерживается!</source>
        <translation>This combination is not supported yet!</translation>
    </message>
    <message>
        <source>Дата расчета задана неверно!</source>
        <translation>Invalid calculation date!</translation>
    </message>
</context>
<context>
    <name>Language</name>
    <message>
        <source>velmora: у --lang бывает ru или en, а не «%1»</source>
        <translation>velmora: --lang takes ru or en, not «%1»</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Файл</source>
        <translation>File</translation>
    </message>
    <message>
        <source>По&amp;зиция...</source>
        <translation>&amp;Position...</translation>
    </message>
    <message>
        <source>О &amp;программе...</source>
        <translation>&amp;About...</translation>
    </message>
    <message>
        <source>&amp;Выход</source>
        <translation>E&amp;xit</translation>
    </message>
</context>
<context>
    <name>Position</name>
    <message>
        <source>не удалось записать файл: </source>
        <translation>the file could not be written: </translation>
    </message>
    <message>
        <source>файл: не удалось прочитать: </source>
        <translation>file: could not be read: </translation>
    </message>
    <message>
        <source>это папка</source>
        <translation>a folder</translation>
    </message>
    <message>
        <source>ссылка, а не файл</source>
        <translation>a link, not a file</translation>
    </message>
    <message>
        <source>не обычный файл</source>
        <translation>not a regular file</translation>
    </message>
    <message>
        <source>нет доступа</source>
        <translation>permission denied</translation>
    </message>
    <message>
        <source>нет такого файла или папки</source>
        <translation>no such file or folder</translation>
    </message>
    <message>
        <source>часть пути не папка</source>
        <translation>a part of the path is not a folder</translation>
    </message>
    <message>
        <source>нет места на диске</source>
        <translation>no space left on the disk</translation>
    </message>
    <message>
        <source>диск только для чтения</source>
        <translation>a read-only disk</translation>
    </message>
    <message>
        <source>слишком длинное имя</source>
        <translation>the name is too long</translation>
    </message>
    <message>
        <source>слишком много ссылок</source>
        <translation>too many links</translation>
    </message>
    <message>
        <source>ошибка ввода-вывода (</source>
        <translation>input/output error (</translation>
    </message>
    <message>
        <source>файл: больше </source>
        <translation>file: larger than </translation>
    </message>
    <message>
        <source> МиБ</source>
        <translation> MiB</translation>
    </message>
    <message>
        <source>файл только для чтения</source>
        <translation>a read-only file</translation>
    </message>
    <message>
        <source>файл: не JSON</source>
        <translation>file: not JSON</translation>
    </message>
    <message>
        <source>файл</source>
        <translation>file</translation>
    </message>
    <message>
        <source>: больше </source>
        <translation>: more than </translation>
    </message>
    <message>
        <source> полей</source>
        <translation> fields</translation>
    </message>
    <message>
        <source>: поле повторяется</source>
        <translation>: the field is repeated</translation>
    </message>
    <message>
        <source>файл: не JSON (ошибка около байта </source>
        <translation>file: not JSON (an error near byte </translation>
    </message>
    <message>
        <source>файл: вложенность глубже </source>
        <translation>file: nested deeper than </translation>
    </message>
    <message>
        <source> уровней</source>
        <translation> levels</translation>
    </message>
    <message>
        <source>файл: нужен объект JSON</source>
        <translation>file: a JSON object is needed</translation>
    </message>
    <message>
        <source>дата оценки должна быть от </source>
        <translation>the valuation date must be from </translation>
    </message>
    <message>
        <source> до </source>
        <translation> to </translation>
    </message>
    <message>
        <source>не дата квартальной экспирации (12 марта, июня, сентября или декабря)</source>
        <translation>not a quarterly expiry date (the 12th of March, June, September or December)</translation>
    </message>
    <message>
        <source>экспирация </source>
        <translation>expiry </translation>
    </message>
    <message>
        <source> уже прошла (now: </source>
        <translation> has passed (now: </translation>
    </message>
    <message>
        <source> не входит в пять ближайших (с </source>
        <translation> is not among the next five (from </translation>
    </message>
    <message>
        <source> по </source>
        <translation> to </translation>
    </message>
    <message>
        <source>нужно «call», «put» или «future»</source>
        <translation>«call», «put» or «future» is needed</translation>
    </message>
    <message>
        <source>у фьючерса нет страйка</source>
        <translation>a future has no strike</translation>
    </message>
    <message>
        <source>нет такой даты и времени</source>
        <translation>no such date and time</translation>
    </message>
    <message>
        <source>год должен быть от </source>
        <translation>the year must be from </translation>
    </message>
    <message>
        <source>нужно число</source>
        <translation>a number is needed</translation>
    </message>
    <message>
        <source>нужно положительное число</source>
        <translation>a positive number is needed</translation>
    </message>
    <message>
        <source>нужно неотрицательное число</source>
        <translation>a number not below 0 is needed</translation>
    </message>
    <message>
        <source>нужно целое число от -</source>
        <translation>a whole number is needed from -</translation>
    </message>
    <message>
        <source>, кроме 0</source>
        <translation>, but not 0</translation>
    </message>
    <message>
        <source>нужна хотя бы одна нога</source>
        <translation>at least one leg is needed</translation>
    </message>
    <message>
        <source>не больше </source>
        <translation>at most </translation>
    </message>
    <message>
        <source> ног</source>
        <translation> legs</translation>
    </message>
    <message>
        <source>нужно «black», «whaley» или «binomial»</source>
        <translation>«black», «whaley» or «binomial» is needed</translation>
    </message>
    <message>
        <source>нужно «ratio» или «spread»</source>
        <translation>«ratio» or «spread» is needed</translation>
    </message>
    <message>
        <source>неизвестное поле</source>
        <translation>unknown field</translation>
    </message>
    <message>
        <source>нет поля</source>
        <translation>missing field</translation>
    </message>
    <message>
        <source>нужно целое число</source>
        <translation>a whole number is needed</translation>
    </message>
    <message>
        <source>нужен текст</source>
        <translation>a text is needed</translation>
    </message>
    <message>
        <source>нужна дата ГГГГ-ММ-ДД</source>
        <translation>a date YYYY-MM-DD is needed</translation>
    </message>
    <message>
        <source>нужно «velmora-position»: это не файл позиции</source>
        <translation>«velmora-position» is needed: this is not a position file</translation>
    </message>
    <message>
        <source>версия </source>
        <translation>version </translation>
    </message>
    <message>
        <source>нужен список</source>
        <translation>a list is needed</translation>
    </message>
    <message>
        <source>нужен объект</source>
        <translation>an object is needed</translation>
    </message>
    <message>
        <source>эта экспирация уже указана</source>
        <translation>this expiry is given already</translation>
    </message>
    <message>
        <source>нужны дата и время ГГГГ-ММ-ДДTчч:мм:сс</source>
        <translation>a date and time YYYY-MM-DDThh:mm:ss is needed</translation>
    </message>
    <message>
        <source> в одной таблице: нужно меньше цен или дат</source>
        <translation> in one table: fewer prices or dates are needed</translation>
    </message>
    <message>
        <source>цены: нужно 0 &lt;= от &lt;= до</source>
        <translation>prices: 0 &lt;= from &lt;= to is needed</translation>
    </message>
    <message>
        <source>цены: число цен от 1 до 100000 (одна цена, только когда от = до)</source>
        <translation>prices: a count of prices from 1 to 100000 (a single price only when from = to)</translation>
    </message>
    <message>
        <source>не больше 10000 дат</source>
        <translation>at most 10000 dates</translation>
    </message>
    <message>
        <source>: неизвестное поле</source>
        <translation>: unknown field</translation>
    </message>
    <message>
        <source>format: нужно «velmora-recovery»</source>
        <translation>format: «velmora-recovery» is needed</translation>
    </message>
    <message>
        <source>version: нужно 1</source>
        <translation>version: 1 is needed</translation>
    </message>
    <message>
        <source>copied: нужны дата и время ГГГГ-ММ-ДДTчч:мм:сс</source>
        <translation>copied: a date and time YYYY-MM-DDThh:mm:ss is needed</translation>
    </message>
    <message>
        <source>file: нужен путь или null</source>
        <translation>file: a path or null is needed</translation>
    </message>
    <message>
        <source>fileVersion: нужны size и sha256 файла</source>
        <translation>fileVersion: the file&apos;s size and sha256 are needed</translation>
    </message>
    <message>
        <source>position: нужен объект позиции</source>
        <translation>position: a position object is needed</translation>
    </message>
    <message>
        <source>: позже последнего истечения (</source>
        <translation>: after the last expiry (</translation>
    </message>
    <message>
        <source>: такого дня нет</source>
        <translation>: no such day</translation>
    </message>
    <message>
        <source>: не дата; пишите ДД.ММ.ГГГГ, ГГГГ-ММ-ДД, +дни от сегодня или «сейчас»</source>
        <translation>: not a date; write DD.MM.YYYY, YYYY-MM-DD, +days from today or «now»</translation>
    </message>
    <message>
        <source>: раньше сегодняшнего дня (</source>
        <translation>: before today (</translation>
    </message>
    <message>
        <source>Список дат пуст: впишите хотя бы одну дату</source>
        <translation>The list of dates is empty: type at least one date</translation>
    </message>
    <message>
        <source>сейчас</source>
        <translation>now</translation>
    </message>
    <message>
        <source>пт</source>
        <translation>pt</translation>
    </message>
    <message>
        <source>д.е.</source>
        <translation>c.u.</translation>
    </message>
    <message>
        <source>конт.</source>
        <translation>contr.</translation>
    </message>
    <message>
        <source>конт./пт</source>
        <translation>contr./pt</translation>
    </message>
    <message>
        <source>д.е./день</source>
        <translation>c.u./day</translation>
    </message>
    <message>
        <source>д.е./1%</source>
        <translation>c.u./1%</translation>
    </message>
    <message>
        <source>ячеек (дата × цена): </source>
        <translation>cells (date × price): </translation>
    </message>
    <message>
        <source>, а для этой позиции (опционов: </source>
        <translation>, and for this position (options: </translation>
    </message>
    <message>
        <source>, модель </source>
        <translation>, model </translation>
    </message>
    <message>
        <source>) — не больше </source>
        <translation>) at most </translation>
    </message>
    <message>
        <source>нет такой даты</source>
        <translation>no such date</translation>
    </message>
    <message>
        <source>экспирации %1 нет на рынке</source>
        <translation>expiry %1 is not in the market</translation>
    </message>
    <message>
        <source> не из экспираций рынка (с </source>
        <translation> is not one of the market&apos;s expiries (from </translation>
    </message>
    <message>
        <source>экспирации идут по возрастанию дат: эта раньше предыдущей</source>
        <translation>expiries go by increasing date: this one is before the one above</translation>
    </message>
    <message>
        <source>нужно «premium» или «margined»</source>
        <translation>«premium» or «margined» is needed</translation>
    </message>
    <message>
        <source>нужна хотя бы одна экспирация</source>
        <translation>at least one expiry is needed</translation>
    </message>
    <message>
        <source>не больше %1 экспираций</source>
        <translation>at most %1 expiries</translation>
    </message>
    <message>
        <source>нужен список от 1 до </source>
        <translation>a list of 1 to </translation>
    </message>
    <message>
        <source> чисел</source>
        <translation> numbers is needed</translation>
    </message>
    <message>
        <source> не поддерживается (эта программа читает версии 1 и 2)</source>
        <translation> is not supported (this program reads versions 1 and 2)</translation>
    </message>
    <message>
        <source>нужно «svi» или «points»</source>
        <translation>«svi» or «points» is needed</translation>
    </message>
    <message>
        <source>нужно столько же чисел, сколько в k</source>
        <translation>as many numbers as in k are needed</translation>
    </message>
    <message>
        <source>все экспирации уже прошли (now: </source>
        <translation>every expiry has passed (now: </translation>
    </message>
    <message>
        <source>нужно число больше -1 и меньше 1</source>
        <translation>a number above -1 and below 1 is needed</translation>
    </message>
    <message>
        <source>нужно число от -20 до 20</source>
        <translation>a number from -20 to 20 is needed</translation>
    </message>
    <message>
        <source>крылья круче предела Ли: нужно b (1 + |rho|) &lt;= 2</source>
        <translation>the wings are steeper than Lee&apos;s bound: b (1 + |rho|) &lt;= 2 is needed</translation>
    </message>
    <message>
        <source>наименьшая полная дисперсия a + b s sqrt(1 - rho^2) = </source>
        <translation>the least total variance a + b s sqrt(1 - rho^2) = </translation>
    </message>
    <message>
        <source>: нужна больше 0 и не больше 10000</source>
        <translation>: it must be above 0 and at most 10000</translation>
    </message>
    <message>
        <source>нужно от 1 до 2000 точек, k и w поровну</source>
        <translation>1 to 2000 points are needed, as many k as w</translation>
    </message>
    <message>
        <source>k идут по возрастанию</source>
        <translation>k go in increasing order</translation>
    </message>
    <message>
        <source>нужно число больше 0 и не больше 10000</source>
        <translation>a number above 0 and at most 10000 is needed</translation>
    </message>
    <message>
        <source>плоская улыбка - это волатильность экспирации</source>
        <translation>a flat smile is the expiry&apos;s volatility</translation>
    </message>
    <message>
        <source>нужно не меньше lowestK</source>
        <translation>at least lowestK is needed</translation>
    </message>
    <message>
        <source>не позже now (%1)</source>
        <translation>not after now (%1)</translation>
    </message>
    <message>
        <source>ни у одной котировки нет подразумеваемой волатильности</source>
        <translation>no quote has an implied volatility</translation>
    </message>
    <message>
        <source>улыбка не взята (%1%2), волатильность на деньгах</source>
        <translation>smile not taken (%1%2), the at-the-money volatility</translation>
    </message>
    <message>
        <source>сверх %1 экспираций рынка (взяты экспирации ног и ближайшие)</source>
        <translation>beyond the market&apos;s %1 expiries (the legs&apos; expiries and the nearest taken)</translation>
    </message>
    <message>
        <source>экспирация %1 цепочки не взята: %2</source>
        <translation>the chain&apos;s expiry %1 not taken: %2</translation>
    </message>
    <message>
        <source>в цепочке нет экспирации %1</source>
        <translation>the chain has no expiry %1</translation>
    </message>
    <message>
        <source>в цепочке нет экспирации с волатильностью после now (%1)</source>
        <translation>the chain has no expiry with a volatility after now (%1)</translation>
    </message>
    <message>
        <source>в файле цепочки нет ни одной пригодной строки</source>
        <translation>the chain file has no usable row</translation>
    </message>
    <message>
        <source>нужно «strike» или «moneyness»</source>
        <translation>«strike» or «moneyness» is needed</translation>
    </message>
    <message>
        <source>липкая денежность</source>
        <translation>sticky moneyness</translation>
    </message>
    <message>
        <source>липкий страйк</source>
        <translation>sticky strike</translation>
    </message>
</context>
<context>
    <name>PositionWindow</name>
    <message>
        <source>Позиции Velmora (*.json);;Все файлы (*)</source>
        <translation>Velmora positions (*.json);;All files (*)</translation>
    </message>
    <message>
        <source>… и ещё %1</source>
        <translation>… and %1 more</translation>
    </message>
    <message>
        <source>Сохранить позицию</source>
        <translation>Save position</translation>
    </message>
    <message>
        <source>Открыть позицию</source>
        <translation>Open position</translation>
    </message>
    <message>
        <source>новую позицию</source>
        <translation>the new position</translation>
    </message>
    <message>
        <source>Сохранить изменения в «%1»?</source>
        <translation>Save the changes to «%1»?</translation>
    </message>
    <message>
        <source>Несохранённые изменения будут потеряны.</source>
        <translation>Unsaved changes will be lost.</translation>
    </message>
    <message>
        <source>&amp;Сохранить</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>&amp;Не сохранять</source>
        <translation>&amp;Don&apos;t save</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Файл «%1» изменён после того, как был открыт здесь.</source>
        <translation>The file «%1» has changed since it was opened here.</translation>
    </message>
    <message>
        <source>Его записала другая программа или Velmora на другом компьютере. Перезаписать его этой позицией? То, что в нём теперь, будет потеряно.</source>
        <translation>Another program, or Velmora on another computer, wrote it. Overwrite it with this position? What it holds now will be lost.</translation>
    </message>
    <message>
        <source>&amp;Перезаписать</source>
        <translation>&amp;Overwrite</translation>
    </message>
    <message>
        <source>Сохранить &amp;как...</source>
        <translation>Save &amp;as...</translation>
    </message>
    <message>
        <source>Новая позиция</source>
        <translation>New position</translation>
    </message>
    <message>
        <source>Не удаётся открыть «%1»:<byte value="xd"/>
</source>
        <translation>Cannot open «%1»:<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>Открыт </source>
        <translation>Opened </translation>
    </message>
    <message>
        <source>Новая позиция из комбинации: не сохранена</source>
        <translation>A new position from the combination: not saved</translation>
    </message>
    <message>
        <source>Восстановлено из копии от %1: не сохранено</source>
        <translation>Restored from the copy of %1: not saved</translation>
    </message>
    <message>
        <source>позиция.json</source>
        <translation>position.json</translation>
    </message>
    <message>
        <source>Не удаётся сохранить «%1»:<byte value="xd"/>
</source>
        <translation>Cannot save «%1»:<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>Сохранён </source>
        <translation>Saved </translation>
    </message>
    <message>
        <source>размер рисунка: от %1 до %2 точек по каждой стороне</source>
        <translation>picture size: from %1 to %2 pixels on each side</translation>
    </message>
    <message>
        <source>масштаб рисунка: от 1 до %1</source>
        <translation>picture scale: from 1 to %1</translation>
    </message>
    <message>
        <source>рисунок больше %1 точек по стороне: уменьшите размер или масштаб</source>
        <translation>the picture is larger than %1 pixels on a side: make the size or the scale smaller</translation>
    </message>
    <message>
        <source>График позиции</source>
        <translation>Position chart</translation>
    </message>
    <message>
        <source>не удалось нарисовать график: не хватает памяти</source>
        <translation>the chart could not be drawn: not enough memory</translation>
    </message>
    <message>
        <source>Нет позиции: ноги или рынок не подходят друг к другу</source>
        <translation>No position: the legs and the market do not fit each other</translation>
    </message>
    <message>
        <source>;;Все файлы (*)</source>
        <translation>;;All files (*)</translation>
    </message>
    <message>
        <source>Записан </source>
        <translation>Written </translation>
    </message>
    <message>
        <source>График в SVG</source>
        <translation>Chart as SVG</translation>
    </message>
    <message>
        <source>график</source>
        <translation>chart</translation>
    </message>
    <message>
        <source>Рисунки SVG (*.svg)</source>
        <translation>SVG pictures (*.svg)</translation>
    </message>
    <message>
        <source>График в PNG</source>
        <translation>Chart as PNG</translation>
    </message>
    <message>
        <source>Рисунки PNG (*.png)</source>
        <translation>PNG pictures (*.png)</translation>
    </message>
    <message>
        <source>Ноги в CSV</source>
        <translation>Legs as CSV</translation>
    </message>
    <message>
        <source>ноги</source>
        <translation>legs</translation>
    </message>
    <message>
        <source>Таблицы CSV (*.csv)</source>
        <translation>CSV tables (*.csv)</translation>
    </message>
    <message>
        <source>Таблица в CSV</source>
        <translation>Table as CSV</translation>
    </message>
    <message>
        <source>таблица</source>
        <translation>table</translation>
    </message>
    <message>
        <source>Позиция напечатана</source>
        <translation>Position printed</translation>
    </message>
    <message>
        <source>не указано имя файла</source>
        <translation>no file name given</translation>
    </message>
    <message>
        <source> точек</source>
        <translation> pixels</translation>
    </message>
    <message>
        <source>Размер рисунка</source>
        <translation>Picture size</translation>
    </message>
    <message>
        <source>Далее...</source>
        <translation>Next...</translation>
    </message>
    <message>
        <source>&amp;Ширина:</source>
        <translation>&amp;Width:</translation>
    </message>
    <message>
        <source>&amp;Высота:</source>
        <translation>&amp;Height:</translation>
    </message>
    <message>
        <source>Вход и модель — цена единицы ноги при её фьючерсе, в пунктах; греки — доля ноги в греках позиции; д.е. — деньги: пункты, умноженные на множитель; тета — за календарный день.</source>
        <translation>Entry and model: the price of one unit of the leg at its futures price, in points; greeks: the leg&apos;s share of the position&apos;s greeks; c.u.: currency units, points times the multiplier; theta: per calendar day.</translation>
    </message>
    <message>
        <source>Вид</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Истечение</source>
        <translation>Expiry</translation>
    </message>
    <message>
        <source>Страйк</source>
        <translation>Strike</translation>
    </message>
    <message>
        <source>Кол-во</source>
        <translation>Qty</translation>
    </message>
    <message>
        <source>Вход</source>
        <translation>Entry</translation>
    </message>
    <message>
        <source>Своя вол.</source>
        <translation>Own vol.</translation>
    </message>
    <message>
        <source>Модель</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>IV входа</source>
        <translation>Entry IV</translation>
    </message>
    <message>
        <source>Дельта</source>
        <translation>Delta</translation>
    </message>
    <message>
        <source>Гамма</source>
        <translation>Gamma</translation>
    </message>
    <message>
        <source>Тета</source>
        <translation>Theta</translation>
    </message>
    <message>
        <source>Вега</source>
        <translation>Vega</translation>
    </message>
    <message>
        <source>Страница %1 из %2</source>
        <translation>Page %1 of %2</translation>
    </message>
    <message>
        <source> — продолжение</source>
        <translation> (continued)</translation>
    </message>
    <message>
        <source>печать: принтер не отвечает</source>
        <translation>printing: the printer does not answer</translation>
    </message>
    <message>
        <source>: не удалось записать файл</source>
        <translation>: the file could not be written</translation>
    </message>
    <message>
        <source>печать: не удалось начать страницу %1</source>
        <translation>printing: page %1 could not be started</translation>
    </message>
    <message>
        <source>печать: не удалось завершить</source>
        <translation>printing: could not be finished</translation>
    </message>
    <message>
        <source>дата не подходит</source>
        <translation>the date does not fit</translation>
    </message>
    <message>
        <source>Рынок на %1   ·   Анализ на %2   ·   Напечатано %3</source>
        <translation>Market at %1   ·   Analysis at %2   ·   Printed %3</translation>
    </message>
    <message>
        <source>Анализ на %1</source>
        <translation>Analysis at %1</translation>
    </message>
    <message>
        <source>Рынок на %1</source>
        <translation>Market at %1</translation>
    </message>
    <message>
        <source>Ноги: значения на %1 при цене фьючерса %2</source>
        <translation>Legs: values at %1 at the futures price %2</translation>
    </message>
    <message>
        <source>печать: страница слишком мала для графика и таблицы</source>
        <translation>printing: the page is too small for the chart and the table</translation>
    </message>
    <message>
        <source>Предварительный просмотр</source>
        <translation>Print preview</translation>
    </message>
    <message>
        <source>Печать</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>: не удалось записать файл: </source>
        <translation>: the file could not be written: </translation>
    </message>
    <message>
        <source>записан не весь</source>
        <translation>not written whole</translation>
    </message>
    <message>
        <source>Дельта, </source>
        <translation>Delta, </translation>
    </message>
    <message>
        <source>Гамма, </source>
        <translation>Gamma, </translation>
    </message>
    <message>
        <source>Тета, </source>
        <translation>Theta, </translation>
    </message>
    <message>
        <source>Вега, </source>
        <translation>Vega, </translation>
    </message>
    <message>
        <source>Греки</source>
        <translation>Greeks</translation>
    </message>
    <message>
        <source>Цена фьючерса</source>
        <translation>Futures price</translation>
    </message>
    <message>
        <source>добавить ногу</source>
        <translation>add a leg</translation>
    </message>
    <message>
        <source>копия ноги %1</source>
        <translation>copy of leg %1</translation>
    </message>
    <message>
        <source>Позиция должна содержать хотя бы одну ногу</source>
        <translation>A position must hold at least one leg</translation>
    </message>
    <message>
        <source>удалить ногу %1</source>
        <translation>remove leg %1</translation>
    </message>
    <message>
        <source>переместить ногу %1</source>
        <translation>move leg %1</translation>
    </message>
    <message>
        <source>упорядочить по экспирации</source>
        <translation>sort by expiry</translation>
    </message>
    <message>
        <source>нужно целое число</source>
        <translation>a whole number is needed</translation>
    </message>
    <message>
        <source>нужно число процентов, например 25.5</source>
        <translation>a number of percent is needed, such as 25.5</translation>
    </message>
    <message>
        <source>нужно число, например 14000 или 0.25</source>
        <translation>a number is needed, such as 14000 or 0.25</translation>
    </message>
    <message>
        <source>: у фьючерса нет волатильности</source>
        <translation>: a future has no volatility</translation>
    </message>
    <message>
        <source>: вычисляется, не вводится</source>
        <translation>: computed, not typed</translation>
    </message>
    <message>
        <source>нужно «Колл», «Пут» или «Фьючерс»</source>
        <translation>«Call», «Put» or «Future» is needed</translation>
    </message>
    <message>
        <source>: у фьючерса нет страйка</source>
        <translation>: a future has no strike</translation>
    </message>
    <message>
        <source>Экспирация</source>
        <translation>Expiry</translation>
    </message>
    <message>
        <source>Цена входа</source>
        <translation>Entry price</translation>
    </message>
    <message>
        <source>Волат.</source>
        <translation>Vol.</translation>
    </message>
    <message>
        <source>Стоимость</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Прибыль</source>
        <translation>Profit</translation>
    </message>
    <message>
        <source>Колл, пут или фьючерс</source>
        <translation>Call, put or future</translation>
    </message>
    <message>
        <source>Страйк опциона</source>
        <translation>The option&apos;s strike</translation>
    </message>
    <message>
        <source>Количество: купленные больше 0, проданные меньше 0</source>
        <translation>Quantity: bought above 0, sold below 0</translation>
    </message>
    <message>
        <source>Цена входа за единицу, в пунктах; новая нога входит по стоимости по модели в момент добавления; пусто — стоимость по модели сейчас (серым), она следует за рынком</source>
        <translation>Entry price per unit, in points; a new leg enters at the model&apos;s value when it is added; empty: the model&apos;s value now (grey), which follows the market</translation>
    </message>
    <message>
        <source>Собственная волатильность ноги, в процентах; пусто — волатильность экспирации (серым)</source>
        <translation>The leg&apos;s own volatility, in percent; empty: the expiry&apos;s volatility (grey)</translation>
    </message>
    <message>
        <source>Стоимость единицы по модели на выбранную дату при текущей цене фьючерса, в пунктах</source>
        <translation>The model&apos;s value of one unit at the chosen date at the current futures price, in points</translation>
    </message>
    <message>
        <source>Прибыль ноги на выбранную дату при текущей цене фьючерса, в д.е.: (стоимость − цена входа) × количество × множитель</source>
        <translation>The leg&apos;s profit at the chosen date at the current futures price, in c.u.: (value − entry price) × quantity × multiplier</translation>
    </message>
    <message>
        <source>Подразумеваемая волатильность цены входа, в процентах</source>
        <translation>The implied volatility of the entry price, in percent</translation>
    </message>
    <message>
        <source>Дельта ноги: её количество, умноженное на дельту единицы, в контрактах ближнего фьючерса</source>
        <translation>The leg&apos;s delta: its quantity times the delta of one unit, in contracts of the front futures</translation>
    </message>
    <message>
        <source>Гамма ноги: изменение её дельты (в контрактах) на пункт цены ближнего фьючерса</source>
        <translation>The leg&apos;s gamma: the change of its delta (in contracts) per point of the front futures price</translation>
    </message>
    <message>
        <source>Тета ноги: изменение её стоимости за один календарный день, в д.е. (пункты × множитель)</source>
        <translation>The leg&apos;s theta: the change of its value over one calendar day, in c.u. (points × multiplier)</translation>
    </message>
    <message>
        <source>Вега ноги: изменение её стоимости на 1 п.п. волатильности, в д.е. (пункты × множитель)</source>
        <translation>The leg&apos;s vega: the change of its value per volatility point, in c.u. (points × multiplier)</translation>
    </message>
    <message>
        <source>Нет такой ноги</source>
        <translation>No such leg</translation>
    </message>
    <message>
        <source>%1 ноги %2</source>
        <translation>%1 of leg %2</translation>
    </message>
    <message>
        <source>Волатильность ноги %1</source>
        <translation>Volatility of leg %1</translation>
    </message>
    <message>
        <source>Ноги</source>
        <translation>Legs</translation>
    </message>
    <message>
        <source>Итог</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Итог позиции: прибыль ног, греки ног с учётом количества</source>
        <translation>The position&apos;s total: the legs&apos; profit, the legs&apos; greeks with their quantities</translation>
    </message>
    <message>
        <source>Как цены других экспираций следуют за ближней: в том же отношении или с той же разностью</source>
        <translation>How the other expiries&apos; prices follow the front one: by the same ratio or by the same spread</translation>
    </message>
    <message>
        <source>Модель опционов до экспирации: Блэк (европейские), Уэйли или биномиальное дерево (американские)</source>
        <translation>The options&apos; model before expiry: Black (European), Whaley or binomial tree (American)</translation>
    </message>
    <message>
        <source>&amp;Сейчас:</source>
        <translation>&amp;Now:</translation>
    </message>
    <message>
        <source>Ст&amp;авка, % годовых:</source>
        <translation>R&amp;ate, % a year:</translation>
    </message>
    <message>
        <source>&amp;Множитель:</source>
        <translation>&amp;Multiplier:</translation>
    </message>
    <message>
        <source>&amp;Кривая:</source>
        <translation>&amp;Curve:</translation>
    </message>
    <message>
        <source>Мо&amp;дель:</source>
        <translation>Mo&amp;del:</translation>
    </message>
    <message>
        <source>Фьючерс</source>
        <translation>Futures</translation>
    </message>
    <message>
        <source>Волат., %</source>
        <translation>Vol., %</translation>
    </message>
    <message>
        <source>Ставка</source>
        <translation>Rate</translation>
    </message>
    <message>
        <source>Множитель</source>
        <translation>Multiplier</translation>
    </message>
    <message>
        <source>Фьючерс </source>
        <translation>Futures </translation>
    </message>
    <message>
        <source>Волатильность </source>
        <translation>Volatility </translation>
    </message>
    <message>
        <source>нужно число процентов, например 7 или 25.5</source>
        <translation>a number of percent is needed, such as 7 or 25.5</translation>
    </message>
    <message>
        <source>нужно число, например 14300 или 0.25</source>
        <translation>a number is needed, such as 14300 or 0.25</translation>
    </message>
    <message>
        <source>Сейчас </source>
        <translation>Now </translation>
    </message>
    <message>
        <source>сейчас</source>
        <translation>now</translation>
    </message>
    <message>
        <source>модель</source>
        <translation>model</translation>
    </message>
    <message>
        <source>кривая</source>
        <translation>curve</translation>
    </message>
    <message>
        <source>Сейчас</source>
        <translation>Now</translation>
    </message>
    <message>
        <source>На дату </source>
        <translation>At date </translation>
    </message>
    <message>
        <source>На истечение </source>
        <translation>At expiry </translation>
    </message>
    <message>
        <source>График</source>
        <translation>Chart</translation>
    </message>
    <message>
        <source>Дата оценки</source>
        <translation>Valuation date</translation>
    </message>
    <message>
        <source>Сдвиг волатильности</source>
        <translation>Volatility shift</translation>
    </message>
    <message>
        <source> п.п.</source>
        <translation> pts</translation>
    </message>
    <message>
        <source>Прибавляется к волатильности каждой ноги, в процентных пунктах</source>
        <translation>Added to every leg&apos;s volatility, in percentage points</translation>
    </message>
    <message>
        <source>&amp;Дата:</source>
        <translation>&amp;Date:</translation>
    </message>
    <message>
        <source>С&amp;двиг волат.:</source>
        <translation>Vol. s&amp;hift:</translation>
    </message>
    <message>
        <source>через 0000 дн.</source>
        <translation>in 0000 days</translation>
    </message>
    <message>
        <source>через %1 дн.</source>
        <translation>in %1 days</translation>
    </message>
    <message>
        <source>считается…</source>
        <translation>computing…</translation>
    </message>
    <message>
        <source>Премия</source>
        <translation>Premium</translation>
    </message>
    <message>
        <source>Безубыточность</source>
        <translation>Break-even</translation>
    </message>
    <message>
        <source>Макс. прибыль</source>
        <translation>Max profit</translation>
    </message>
    <message>
        <source>Макс. убыток</source>
        <translation>Max loss</translation>
    </message>
    <message>
        <source>Вероятность прибыли</source>
        <translation>Probability of profit</translation>
    </message>
    <message>
        <source>Ожидаемая прибыль</source>
        <translation>Expected profit</translation>
    </message>
    <message>
        <source>: не удалось создать папку</source>
        <translation>: the folder could not be created</translation>
    </message>
    <message>
        <source>: не папка</source>
        <translation>: not a folder</translation>
    </message>
    <message>
        <source>: нет папки</source>
        <translation>: no folder</translation>
    </message>
    <message>
        <source>: папка другого пользователя</source>
        <translation>: another user&apos;s folder</translation>
    </message>
    <message>
        <source>: в папку могут писать другие (права %1)</source>
        <translation>: others may write to the folder (mode %1)</translation>
    </message>
    <message>
        <source>: не удалось закрыть папку от других</source>
        <translation>: the folder could not be closed to others</translation>
    </message>
    <message>
        <source>копию держит другая Velmora</source>
        <translation>another Velmora holds the copy</translation>
    </message>
    <message>
        <source>Восстановить несохранённые изменения %1?</source>
        <translation>Restore the unsaved changes of %1?</translation>
    </message>
    <message>
        <source>Копия несохранённой позиции повреждена и не может быть восстановлена.</source>
        <translation>The copy of the unsaved position is damaged and cannot be restored.</translation>
    </message>
    <message>
        <source>Velmora закрылась, не сохранив изменения: копий %1. Восстановите одну, удалите лишние; остальные останутся до следующего запуска.</source>
        <translation>Velmora closed without saving changes: %1 copies. Restore one, remove those not needed; the others stay until the next start.</translation>
    </message>
    <message>
        <source>Velmora — восстановление</source>
        <translation>Velmora: recovery</translation>
    </message>
    <message>
        <source>Копия</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Сделана</source>
        <translation>Made</translation>
    </message>
    <message>
        <source>Файл или что не так</source>
        <translation>File, or what is wrong</translation>
    </message>
    <message>
        <source>&amp;Восстановить</source>
        <translation>&amp;Restore</translation>
    </message>
    <message>
        <source>&amp;Удалить</source>
        <translation>&amp;Remove</translation>
    </message>
    <message>
        <source>Удалить &amp;все</source>
        <translation>Remove &amp;all</translation>
    </message>
    <message>
        <source>&amp;Позже</source>
        <translation>&amp;Later</translation>
    </message>
    <message>
        <source>dd.MM.yyyy в hh:mm:ss</source>
        <translation>yyyy-MM-dd hh:mm:ss</translation>
    </message>
    <message>
        <source>повреждена</source>
        <translation>damaged</translation>
    </message>
    <message>
        <source>новой позиции</source>
        <translation>of a new position</translation>
    </message>
    <message>
        <source>не сохранялась</source>
        <translation>never saved</translation>
    </message>
    <message>
        <source>velmora: %s; копии для восстановления не пишутся и не предлагаются
</source>
        <translation>velmora: %s; no recovery copies are written or offered
</translation>
    </message>
    <message>
        <source>Папка:</source>
        <translation>Folder:</translation>
    </message>
    <message>
        <source>Имя файла:</source>
        <translation>File name:</translation>
    </message>
    <message>
        <source>Тип файлов:</source>
        <translation>Files of type:</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Открыть</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>позиция</source>
        <translation>position</translation>
    </message>
    <message>
        <source>Блэк</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>Уэйли</source>
        <translation>Whaley</translation>
    </message>
    <message>
        <source>Биномиальное дерево</source>
        <translation>Binomial tree</translation>
    </message>
    <message>
        <source>Отношение цен</source>
        <translation>Price ratio</translation>
    </message>
    <message>
        <source>Разность цен</source>
        <translation>Price spread</translation>
    </message>
    <message>
        <source> п. п.</source>
        <translation> pts</translation>
    </message>
    <message>
        <source>Кривая</source>
        <translation>Curve</translation>
    </message>
    <message>
        <source>фьючерс </source>
        <translation>futures </translation>
    </message>
    <message>
        <source>, вол. </source>
        <translation>, vol. </translation>
    </message>
    <message>
        <source>Рынок на </source>
        <translation>Market at </translation>
    </message>
    <message>
        <source> · ставка </source>
        <translation> · rate </translation>
    </message>
    <message>
        <source> · модель </source>
        <translation> · model </translation>
    </message>
    <message>
        <source> · кривая: </source>
        <translation> · curve: </translation>
    </message>
    <message>
        <source> · множитель </source>
        <translation> · multiplier </translation>
    </message>
    <message>
        <source> · сдвиг волатильности </source>
        <translation> · volatility shift </translation>
    </message>
    <message>
        <source> · анализ на </source>
        <translation> · analysis at </translation>
    </message>
    <message>
        <source>: фьючерс </source>
        <translation>: futures </translation>
    </message>
    <message>
        <source>, волатильность </source>
        <translation>, volatility </translation>
    </message>
    <message>
        <source>%1: %2 — так и задумано?</source>
        <translation>%1: %2. Is that meant?</translation>
    </message>
    <message>
        <source>Ставка и волатильности вводятся в процентах: 7 % — это «7», а не «0.07». Значение сильно отличается от обычного — возможно, ошибка в десять или сто раз.</source>
        <translation>The rate and the volatilities are typed in percent: 7 % is «7», not «0.07». The value is far from the usual: perhaps it is off by ten or a hundred times.</translation>
    </message>
    <message>
        <source>&amp;Оставить %1</source>
        <translation>&amp;Keep %1</translation>
    </message>
    <message>
        <source>&amp;Исправить</source>
        <translation>&amp;Correct</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>none</translation>
    </message>
    <message>
        <source> и ещё </source>
        <translation> and </translation>
    </message>
    <message>
        <source> (левее графика)</source>
        <translation> (left of the chart)</translation>
    </message>
    <message>
        <source> (правее графика)</source>
        <translation> (right of the chart)</translation>
    </message>
    <message>
        <source> (вероятность </source>
        <translation> (probability </translation>
    </message>
    <message>
        <source> уплачено</source>
        <translation> paid</translation>
    </message>
    <message>
        <source> получено</source>
        <translation> received</translation>
    </message>
    <message>
        <source>Колл</source>
        <translation>Call</translation>
    </message>
    <message>
        <source>Пут</source>
        <translation>Put</translation>
    </message>
    <message>
        <source>не ограничена</source>
        <translation>unlimited</translation>
    </message>
    <message>
        <source>не ограничен</source>
        <translation>unlimited</translation>
    </message>
    <message>
        <source>вид</source>
        <translation>form</translation>
    </message>
    <message>
        <source>экспирация</source>
        <translation>expiry</translation>
    </message>
    <message>
        <source>страйк</source>
        <translation>the strike</translation>
    </message>
    <message>
        <source>количество</source>
        <translation>quantity</translation>
    </message>
    <message>
        <source>цена входа</source>
        <translation>entry price</translation>
    </message>
    <message>
        <source>волатильность</source>
        <translation>volatility</translation>
    </message>
    <message>
        <source>цена фьючерса</source>
        <translation>the futures price</translation>
    </message>
    <message>
        <source>ставка</source>
        <translation>rate</translation>
    </message>
    <message>
        <source>множитель</source>
        <translation>multiplier</translation>
    </message>
    <message>
        <source>Нога %1</source>
        <translation>Leg %1</translation>
    </message>
    <message>
        <source>Экспирация %1</source>
        <translation>Expiry %1</translation>
    </message>
    <message>
        <source>Шкала прибыли</source>
        <translation>Profit scale</translation>
    </message>
    <message>
        <source> сейчас</source>
        <translation> now</translation>
    </message>
    <message>
        <source> истечение</source>
        <translation> expiry</translation>
    </message>
    <message>
        <source>, цена </source>
        <translation>, price </translation>
    </message>
    <message>
        <source>вне цен, по которым позиция оценивается</source>
        <translation>outside the prices the position is valued at</translation>
    </message>
    <message>
        <source>прибыль </source>
        <translation>profit </translation>
    </message>
    <message>
        <source>Цена фьючерса </source>
        <translation>Futures price </translation>
    </message>
    <message>
        <source>: ближайшая к текущей, </source>
        <translation>: the nearest to the current, </translation>
    </message>
    <message>
        <source>Сейчас: </source>
        <translation>Now: </translation>
    </message>
    <message>
        <source>Дата оценки </source>
        <translation>Valuation date </translation>
    </message>
    <message>
        <source>Таблица</source>
        <translation>Table</translation>
    </message>
    <message>
        <source>Прибыль по датам и ценам</source>
        <translation>Profit by dates and prices</translation>
    </message>
    <message>
        <source>Дат между</source>
        <translation>Dates between</translation>
    </message>
    <message>
        <source>Цен</source>
        <translation>Prices</translation>
    </message>
    <message>
        <source>Свои даты</source>
        <translation>Own dates</translation>
    </message>
    <message>
        <source>например: сейчас; 20.02.2025; +30; 2025-03-12 (пусто: даты по порядку)</source>
        <translation>for example: now; 20.02.2025; +30; 2025-03-12 (empty: dates in order)</translation>
    </message>
    <message>
        <source>При&amp;менить</source>
        <translation>A&amp;pply</translation>
    </message>
    <message>
        <source>Дат &amp;между:</source>
        <translation>Dates &amp;between:</translation>
    </message>
    <message>
        <source>&amp;Свои даты:</source>
        <translation>&amp;Own dates:</translation>
    </message>
    <message>
        <source>&amp;Цен:</source>
        <translation>&amp;Prices:</translation>
    </message>
    <message>
        <source>Прибыль:</source>
        <translation>Profit:</translation>
    </message>
    <message>
        <source>Свои даты: </source>
        <translation>Own dates: </translation>
    </message>
    <message>
        <source>Свои даты не подходят к позиции (</source>
        <translation>The own dates do not fit the position (</translation>
    </message>
    <message>
        <source>): показаны сегодня, истечения и даты между</source>
        <translation>): today, the expiries and the dates between are shown</translation>
    </message>
    <message>
        <source>Рамкой отмечены строка «сейчас» и столбец цены, ближайшей к текущей цене фьючерса </source>
        <translation>A frame marks the row «now» and the column of the price nearest the current futures price </translation>
    </message>
    <message>
        <source>Рамкой отмечена строка «сейчас»; текущая цена фьючерса </source>
        <translation>A frame marks the row «now»; the current futures price </translation>
    </message>
    <message>
        <source> вне цен таблицы</source>
        <translation> lies outside the table&apos;s prices</translation>
    </message>
    <message>
        <source>Дата</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Нет позиции: таблица пуста</source>
        <translation>No position: the table is empty</translation>
    </message>
    <message>
        <source>&amp;Экспорт</source>
        <translation>&amp;Export</translation>
    </message>
    <message>
        <source>График в &amp;PNG...</source>
        <translation>Chart as &amp;PNG...</translation>
    </message>
    <message>
        <source>График в PNG &amp;заданного размера...</source>
        <translation>Chart as PNG of a &amp;given size...</translation>
    </message>
    <message>
        <source>График в &amp;SVG...</source>
        <translation>Chart as &amp;SVG...</translation>
    </message>
    <message>
        <source>&amp;Ноги в CSV...</source>
        <translation>&amp;Legs as CSV...</translation>
    </message>
    <message>
        <source>&amp;Таблица в CSV...</source>
        <translation>&amp;Table as CSV...</translation>
    </message>
    <message>
        <source>Пред&amp;варительный просмотр...</source>
        <translation>Print pre&amp;view...</translation>
    </message>
    <message>
        <source>Пе&amp;чать...</source>
        <translation>&amp;Print...</translation>
    </message>
    <message>
        <source>&amp;Файл</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Новая позиция</source>
        <translation>&amp;New position</translation>
    </message>
    <message>
        <source>&amp;Открыть...</source>
        <translation>&amp;Open...</translation>
    </message>
    <message>
        <source>&amp;Последние файлы</source>
        <translation>&amp;Recent files</translation>
    </message>
    <message>
        <source>&amp;Закрыть окно</source>
        <translation>&amp;Close window</translation>
    </message>
    <message>
        <source>&amp;Правка</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>&amp;Отменить</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>&amp;Повторить</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>Коп&amp;ировать</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>&amp;Добавить ногу</source>
        <translation>&amp;Add leg</translation>
    </message>
    <message>
        <source>&amp;Копия ноги</source>
        <translation>Co&amp;py leg</translation>
    </message>
    <message>
        <source>&amp;Удалить ногу</source>
        <translation>&amp;Remove leg</translation>
    </message>
    <message>
        <source>&amp;Выше</source>
        <translation>Move &amp;up</translation>
    </message>
    <message>
        <source>&amp;Ниже</source>
        <translation>Move do&amp;wn</translation>
    </message>
    <message>
        <source>Упор&amp;ядочить по экспирации</source>
        <translation>&amp;Sort by expiry</translation>
    </message>
    <message>
        <source>&amp;Вид</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>К &amp;ногам</source>
        <translation>To the &amp;legs</translation>
    </message>
    <message>
        <source>К &amp;рынку</source>
        <translation>To the &amp;market</translation>
    </message>
    <message>
        <source>К &amp;сценарию</source>
        <translation>To the &amp;scenario</translation>
    </message>
    <message>
        <source>К &amp;графику</source>
        <translation>To the &amp;chart</translation>
    </message>
    <message>
        <source>К с&amp;водке</source>
        <translation>To the s&amp;ummary</translation>
    </message>
    <message>
        <source>К &amp;таблице</source>
        <translation>To the &amp;table</translation>
    </message>
    <message>
        <source>К гре&amp;кам</source>
        <translation>To the &amp;greeks</translation>
    </message>
    <message>
        <source>Весь &amp;диапазон цен</source>
        <translation>&amp;Whole price range</translation>
    </message>
    <message>
        <source>Сводка</source>
        <translation>Summary</translation>
    </message>
    <message>
        <source>Рынок</source>
        <translation>Market</translation>
    </message>
    <message>
        <source>Копия для восстановления не записана: </source>
        <translation>The recovery copy was not written: </translation>
    </message>
    <message>
        <source>Выбрано </source>
        <translation>Selected </translation>
    </message>
    <message>
        <source>нет позиции</source>
        <translation>no position</translation>
    </message>
    <message>
        <source>Таблица: %1, цена %2</source>
        <translation>Table: %1, price %2</translation>
    </message>
    <message>
        <source>, прибыль </source>
        <translation>, profit </translation>
    </message>
    <message>
        <source>Цена %1</source>
        <translation>Price %1</translation>
    </message>
    <message>
        <source> на %1: дельта %2, гамма %3, тета %4, вега %5</source>
        <translation> at %1: delta %2, gamma %3, theta %4, vega %5</translation>
    </message>
    <message>
        <source>&amp;Язык</source>
        <translation>&amp;Language</translation>
    </message>
    <message>
        <source>Язык окна сменится при следующем запуске Velmora.</source>
        <translation>The window&apos;s language changes at Velmora&apos;s next start.</translation>
    </message>
    <message>
        <source>Русский</source>
        <translation>Russian</translation>
    </message>
    <message>
        <source>dd.MM.yyyy HH:mm</source>
        <translation>yyyy-MM-dd HH:mm</translation>
    </message>
    <message>
        <source>dd.MM.yyyy</source>
        <translation>yyyy-MM-dd</translation>
    </message>
    <message>
        <source>нужна одна из экспираций рынка</source>
        <translation>one of the market&apos;s expiries is needed</translation>
    </message>
    <message>
        <source>Дата экспирации ноги: одна из экспираций рынка</source>
        <translation>The leg&apos;s expiry date: one of the market&apos;s expiries</translation>
    </message>
    <message>
        <source>Как платится премия: при сделке (стоимость дисконтируется по ставке) или опционы маржируемые, как фьючерсы (премия не платится, стоимость не дисконтируется, досрочное исполнение ничего не стоит)</source>
        <translation>How the premium is paid: at the trade (the value discounted at the rate), or the options are margined like futures (no premium paid, the value not discounted, early exercise worth nothing)</translation>
    </message>
    <message>
        <source>&amp;Опционы:</source>
        <translation>&amp;Options:</translation>
    </message>
    <message>
        <source>Улыбка</source>
        <translation>Smile</translation>
    </message>
    <message>
        <source>по точкам (%1)</source>
        <translation>points (%1)</translation>
    </message>
    <message>
        <source>опционы</source>
        <translation>options</translation>
    </message>
    <message>
        <source>Маржируемые</source>
        <translation>Margined</translation>
    </message>
    <message>
        <source>Премия при сделке</source>
        <translation>Premium at the trade</translation>
    </message>
    <message>
        <source>Улыбки нет: все страйки по волатильности экспирации</source>
        <translation>No smile: every strike at the expiry&apos;s volatility</translation>
    </message>
    <message>
        <source>По точкам: %1, ln(K/F) от %2 до %3</source>
        <translation>Through the points: %1, ln(K/F) from %2 to %3</translation>
    </message>
    <message>
        <source>Опционы</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>, улыбка </source>
        <translation>, smile </translation>
    </message>
    <message>
        <source> · опционы маржируемые</source>
        <translation> · options margined</translation>
    </message>
    <message>
        <source>не уплачивается (маржируемые), вход %1</source>
        <translation>none paid (margined), entries %1</translation>
    </message>
    <message>
        <source> в покупку</source>
        <translation> bought</translation>
    </message>
    <message>
        <source> в продажу</source>
        <translation> sold</translation>
    </message>
    <message>
        <source>дата</source>
        <translation>date</translation>
    </message>
    <message>
        <source>улыбка</source>
        <translation>smile</translation>
    </message>
    <message>
        <source>экспирации</source>
        <translation>expiries</translation>
    </message>
    <message>
        <source>ОИ</source>
        <translation>OI</translation>
    </message>
    <message>
        <source>Вол., %</source>
        <translation>Vol., %</translation>
    </message>
    <message>
        <source>Расч.</source>
        <translation>Settle</translation>
    </message>
    <message>
        <source>Бид</source>
        <translation>Bid</translation>
    </message>
    <message>
        <source>Аск</source>
        <translation>Ask</translation>
    </message>
    <message>
        <source>Двойной щелчок или Enter: купить по этой цене (с Ctrl — 10)</source>
        <translation>Double click or Enter: buy at this price (with Ctrl, 10)</translation>
    </message>
    <message>
        <source>Двойной щелчок или Shift+Enter: продать по этой цене (с Ctrl — 10)</source>
        <translation>Double click or Shift+Enter: sell at this price (with Ctrl, 10)</translation>
    </message>
    <message>
        <source>Ближе всех к цене фьючерса</source>
        <translation>Nearest the futures price</translation>
    </message>
    <message>
        <source>из файла</source>
        <translation>from the file</translation>
    </message>
    <message>
        <source>по паритету колл-пут при </source>
        <translation>by put-call parity at </translation>
    </message>
    <message>
        <source>колл </source>
        <translation>call </translation>
    </message>
    <message>
        <source>пут </source>
        <translation>put </translation>
    </message>
    <message>
        <source>Нет бида: не продать </source>
        <translation>No bid: cannot sell </translation>
    </message>
    <message>
        <source>Нет аска: не купить </source>
        <translation>No ask: cannot buy </translation>
    </message>
    <message>
        <source>Экспирации %1 нет в рынке позиции</source>
        <translation>The position&apos;s market has no %1 expiry</translation>
    </message>
    <message>
        <source>Продано %1: </source>
        <translation>Sold %1: </translation>
    </message>
    <message>
        <source>Куплено %1: </source>
        <translation>Bought %1: </translation>
    </message>
    <message>
        <source> по </source>
        <translation> at </translation>
    </message>
    <message>
        <source>Цепочки нет: Файл → Импорт рынка...</source>
        <translation>No chain: File → Import market...</translation>
    </message>
    <message>
        <source>Фьючерс %1 (%2)</source>
        <translation>Futures %1 (%2)</translation>
    </message>
    <message>
        <source>, волатильность у денег %1%</source>
        <translation>, at-the-money volatility %1%</translation>
    </message>
    <message>
        <source>Здесь нет опциона</source>
        <translation>No option here</translation>
    </message>
    <message>
        <source>продажа из цепочки</source>
        <translation>sale from the chain</translation>
    </message>
    <message>
        <source>покупка из цепочки</source>
        <translation>purchase from the chain</translation>
    </message>
    <message>
        <source>Выберите колл слева или пут справа от страйка</source>
        <translation>Choose a call left of the strike or a put right of it</translation>
    </message>
    <message>
        <source>&amp;Тип (колл/пут):</source>
        <translation>&amp;Type (call/put):</translation>
    </message>
    <message>
        <source>&amp;Страйк:</source>
        <translation>&amp;Strike:</translation>
    </message>
    <message>
        <source>&amp;Расчётная цена:</source>
        <translation>Sett&amp;lement:</translation>
    </message>
    <message>
        <source>&amp;Покупка (бид):</source>
        <translation>&amp;Bid:</translation>
    </message>
    <message>
        <source>П&amp;родажа (аск):</source>
        <translation>&amp;Ask:</translation>
    </message>
    <message>
        <source>&amp;Волатильность:</source>
        <translation>&amp;Volatility:</translation>
    </message>
    <message>
        <source>&amp;Фьючерс:</source>
        <translation>&amp;Futures:</translation>
    </message>
    <message>
        <source>&amp;Объём:</source>
        <translation>V&amp;olume:</translation>
    </message>
    <message>
        <source>О&amp;ткрытый интерес:</source>
        <translation>Open &amp;interest:</translation>
    </message>
    <message>
        <source>Столбцы цепочки</source>
        <translation>Chain columns</translation>
    </message>
    <message>
        <source>
Укажите, какой столбец файла что содержит.</source>
        <translation>
Say which column of the file holds what.</translation>
    </message>
    <message>
        <source>Прочитать</source>
        <translation>Read</translation>
    </message>
    <message>
        <source>Цепочки опционов (*.csv *.txt);;Все файлы (*)</source>
        <translation>Option chains (*.csv *.txt);;All files (*)</translation>
    </message>
    <message>
        <source>это не файл</source>
        <translation>not a file</translation>
    </message>
    <message>
        <source>Рынок из «%1»: экспираций %2, страйков %3, строк %4, пропущено %5</source>
        <translation>Market from «%1»: expiries %2, strikes %3, rows %4, skipped %5</translation>
    </message>
    <message>
        <source>, экспираций не взято %1</source>
        <translation>, expiries not taken %1</translation>
    </message>
    <message>
        <source>Строки файла, не вошедшие в рынок, и почему</source>
        <translation>The file&apos;s rows left out of the market, and why</translation>
    </message>
    <message>
        <source>Импорт рынка</source>
        <translation>Import market</translation>
    </message>
    <message>
        <source>импорт рынка</source>
        <translation>market import</translation>
    </message>
    <message>
        <source>Рынок ещё не импортирован: Файл → Импорт рынка...</source>
        <translation>No market imported yet: File → Import market...</translation>
    </message>
    <message>
        <source>улыбки SVI</source>
        <translation>SVI smiles</translation>
    </message>
    <message>
        <source>улыбки по точкам</source>
        <translation>smiles through the points</translation>
    </message>
    <message>
        <source>Не удаётся прочитать «%1»:<byte value="xd"/>
</source>
        <translation>Cannot read «%1»:<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>Импорт рынка из «%1» отменён</source>
        <translation>Market import from «%1» cancelled</translation>
    </message>
    <message>
        <source>Рынок не прочитан из «%1»:<byte value="xd"/>
</source>
        <translation>No market read from «%1»:<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>Рынок не прочитан из «%1»</source>
        <translation>No market read from «%1»</translation>
    </message>
    <message>
        <source>Рынок из «%1» не подходит позиции:<byte value="xd"/>
</source>
        <translation>The market from «%1» does not fit the position:<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>Рынок не изменён</source>
        <translation>Market unchanged</translation>
    </message>
    <message>
        <source>Пропущенные строки: %1…</source>
        <translation>Skipped rows: %1…</translation>
    </message>
    <message>
        <source>Импорт рынка: пропущенные строки</source>
        <translation>Market import: skipped rows</translation>
    </message>
    <message>
        <source>Строка</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>Что и почему</source>
        <translation>What and why</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>За день</source>
        <translation>Day</translation>
    </message>
    <message>
        <source>Изменение стоимости ноги от прежнего рынка к рынку последнего импорта, в д.е.: (стоимость сейчас − прежняя) × количество × множитель</source>
        <translation>The leg&apos;s change in value from the market before to the last import&apos;s, in money: (value now − before) × quantity × multiplier</translation>
    </message>
    <message>
        <source>Липкий страйк</source>
        <translation>Sticky strike</translation>
    </message>
    <message>
        <source>Липкая денежность</source>
        <translation>Sticky moneyness</translation>
    </message>
    <message>
        <source>Как волатильность опциона следует за ценой фьючерса: страйк сохраняет свою волатильность на улыбке, или улыбка сдвигается вместе с ценой</source>
        <translation>How an option&apos;s volatility follows the futures price: each strike keeps its volatility on the smile, or the smile moves with the price</translation>
    </message>
    <message>
        <source>По точкам</source>
        <translation>Through the points</translation>
    </message>
    <message>
        <source>Как улыбка импортированной цепочки проводится через её точки: SVI без арбитража бабочки, или монотонная кривая через каждую точку</source>
        <translation>How an imported chain&apos;s smile is drawn through its points: SVI free of butterfly arbitrage, or a monotone curve through every point</translation>
    </message>
    <message>
        <source>Правило у&amp;лыбки:</source>
        <translation>Stic&amp;ky rule:</translation>
    </message>
    <message>
        <source>Улыбки ц&amp;епочки:</source>
        <translation>Chain smi&amp;les:</translation>
    </message>
    <message>
        <source>Из</source>
        <translation>From</translation>
    </message>
    <message>
        <source>У денег</source>
        <translation>ATM</translation>
    </message>
    <message>
        <source>Волатильность улыбки у денег, %</source>
        <translation>The smile&apos;s volatility at the money, %</translation>
    </message>
    <message>
        <source>
Точек: %1; ошибка по волатильности: ср.-кв. %2, наибольшая %3 п.п.</source>
        <translation>
Points: %1; volatility error: rms %2, largest %3 pp</translation>
    </message>
    <message>
        <source>файл</source>
        <translation>file</translation>
    </message>
    <message>
        <source>: из столбца фьючерса файла цепочки</source>
        <translation>: from the chain file&apos;s futures column</translation>
    </message>
    <message>
        <source>паритет</source>
        <translation>parity</translation>
    </message>
    <message>
        <source>: по паритету колл-пут при </source>
        <translation>: by put-call parity at </translation>
    </message>
    <message>
        <source>правило улыбки</source>
        <translation>sticky rule</translation>
    </message>
    <message>
        <source>Изменение стоимости позиции от прежнего рынка к рынку последнего импорта</source>
        <translation>The position&apos;s change in value from the market before to the last import&apos;s</translation>
    </message>
    <message>
        <source>За день:</source>
        <translation>Day:</translation>
    </message>
    <message>
        <source>&amp;Импорт рынка...</source>
        <translation>&amp;Import market...</translation>
    </message>
    <message>
        <source>Обновить &amp;рынок</source>
        <translation>Re&amp;fresh market</translation>
    </message>
    <message>
        <source>К &amp;цепочке</source>
        <translation>To the c&amp;hain</translation>
    </message>
    <message>
        <source>Конус 95 %</source>
        <translation>Cone 95 %</translation>
    </message>
    <message>
        <source>Конус 68 %</source>
        <translation>Cone 68 %</translation>
    </message>
    <message>
        <source>Δ колла </source>
        <translation>Δ call </translation>
    </message>
    <message>
        <source>Δ пута </source>
        <translation>Δ put </translation>
    </message>
    <message>
        <source>&amp;Экспирация:</source>
        <translation>&amp;Expiry:</translation>
    </message>
    <message>
        <source>Все</source>
        <translation>All</translation>
    </message>
    <message>
        <source>Спрос – предложение</source>
        <translation>Bid – ask</translation>
    </message>
    <message>
        <source>, без улыбки</source>
        <translation>, no smile</translation>
    </message>
    <message>
        <source>Фьючерс %1</source>
        <translation>Futures %1</translation>
    </message>
    <message>
        <source>Страйки ног</source>
        <translation>Legs&apos; strikes</translation>
    </message>
    <message>
        <source>К &amp;улыбке</source>
        <translation>To the sm&amp;ile</translation>
    </message>
    <message>
        <source>Конус в&amp;ероятности</source>
        <translation>Probability c&amp;one</translation>
    </message>
    <message>
        <source>Цепочка</source>
        <translation>Chain</translation>
    </message>
    <message>
        <source>; полная дисперсия за %1 г. Опционы без своей волатильности оцениваются по улыбке в своём страйке</source>
        <translation>; total variance over %1 y. Options without a volatility of their own are valued on the smile at their strike</translation>
    </message>
    <message>
        <source>Рынок из «%1»: считается…</source>
        <translation>Market from «%1»: computing…</translation>
    </message>
</context>
<context>
    <name>PriceChart</name>
    <message>
        <source>Цена: </source>
        <translation>Price: </translation>
    </message>
</context>
<context>
    <name>ResultsSheet</name>
    <message>
        <source>Страйк</source>
        <translation>Strike</translation>
    </message>
    <message>
        <source>КОЛЛ</source>
        <translation>CALL</translation>
    </message>
    <message>
        <source>ПУТ</source>
        <translation>PUT</translation>
    </message>
    <message>
        <source>Дельта</source>
        <translation>Delta</translation>
    </message>
    <message>
        <source>Гамма</source>
        <translation>Gamma</translation>
    </message>
    <message>
        <source>Тета</source>
        <translation>Theta</translation>
    </message>
    <message>
        <source>Вега</source>
        <translation>Vega</translation>
    </message>
    <message>
        <source>Ро</source>
        <translation>Rho</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>; настройки не сохраняются</source>
        <translation>; the settings are not saved</translation>
    </message>
    <message>
        <source>копия сохранена как </source>
        <translation>a copy is kept as </translation>
    </message>
    <message>
        <source>не сохранены значения </source>
        <translation>values not saved: </translation>
    </message>
    <message>
        <source>: с ними файл был бы больше 1 МиБ</source>
        <translation>: with them the file would be larger than 1 MiB</translation>
    </message>
    <message>
        <source>файл был бы больше 1 МиБ</source>
        <translation>the file would be larger than 1 MiB</translation>
    </message>
    <message>
        <source>не создаётся: </source>
        <translation>cannot be created: </translation>
    </message>
    <message>
        <source>: настройки не читаются и не сохраняются</source>
        <translation>: the settings are neither read nor saved</translation>
    </message>
    <message>
        <source>больше 1 МиБ: прочитан как повреждённый, при следующем расчёте сохраняется как .bak и заменяется новым</source>
        <translation>larger than 1 MiB: read as damaged; at the next calculation it is kept as .bak and replaced by a new one</translation>
    </message>
    <message>
        <source>больше 1 МиБ: прочитан как повреждённый</source>
        <translation>larger than 1 MiB: read as damaged</translation>
    </message>
    <message>
        <source>не обычный файл</source>
        <translation>not a regular file</translation>
    </message>
    <message>
        <source>ссылка на несуществующий файл</source>
        <translation>a link to a file that does not exist</translation>
    </message>
    <message>
        <source>файл меняется во время чтения</source>
        <translation>the file changes while it is read</translation>
    </message>
    <message>
        <source>файл только для чтения</source>
        <translation>a read-only file</translation>
    </message>
    <message>
        <source>копия </source>
        <translation>the copy </translation>
    </message>
    <message>
        <source> не сохранена: </source>
        <translation> was not saved: </translation>
    </message>
    <message>
        <source>копии </source>
        <translation>the copies </translation>
    </message>
    <message>
        <source>.9.bak уже есть</source>
        <translation>.9.bak exist already</translation>
    </message>
    <message>
        <source>временная папка не создаётся: </source>
        <translation>the temporary folder cannot be created: </translation>
    </message>
    <message>
        <source>временная копия не записывается: </source>
        <translation>the temporary copy cannot be written: </translation>
    </message>
    <message>
        <source>временная копия не записывается</source>
        <translation>the temporary copy cannot be written</translation>
    </message>
    <message>
        <source>временная копия не читается: </source>
        <translation>the temporary copy cannot be read: </translation>
    </message>
    <message>
        <source>вложенность глубже %1 уровней</source>
        <translation>nested deeper than %1 levels</translation>
    </message>
    <message>
        <source>повреждённые данные</source>
        <translation>damaged data</translation>
    </message>
    <message>
        <source>данные другого вида</source>
        <translation>data of another kind</translation>
    </message>
    <message>
        <source>значение другой программы в строке %1 не прочитано (%2)</source>
        <translation>another program&apos;s value on line %1 not read (%2)</translation>
    </message>
    <message>
        <source>значения другой программы в строках %1 не прочитаны (%2)</source>
        <translation>another program&apos;s values on lines %1 not read (%2)</translation>
    </message>
    <message>
        <source>ссылка меняется во время сохранения</source>
        <translation>the link changes while it is saved</translation>
    </message>
    <message>
        <source>его сохраняет другая программа дольше %1 с (%2)</source>
        <translation>another program has been saving it for over %1 s (%2)</translation>
    </message>
    <message>
        <source>блокировка %1 не создаётся: нет прав</source>
        <translation>the lock %1 cannot be created: no permission</translation>
    </message>
    <message>
        <source>блокировка %1 не создаётся</source>
        <translation>the lock %1 cannot be created</translation>
    </message>
    <message>
        <source> и ещё %1</source>
        <translation> and %1 more</translation>
    </message>
</context>
<context>
    <name>Summary</name>
    <message>
        <source>Прибыль: неогр.</source>
        <translation>Profit: unlimited</translation>
    </message>
    <message>
        <source>Прибыль: нет</source>
        <translation>Profit: none</translation>
    </message>
    <message>
        <source>Прибыль до </source>
        <translation>Profit up to </translation>
    </message>
    <message>
        <source>Убыток: неогр.</source>
        <translation>Loss: unlimited</translation>
    </message>
    <message>
        <source>Убыток: нет</source>
        <translation>Loss: none</translation>
    </message>
    <message>
        <source>Убыток до </source>
        <translation>Loss up to </translation>
    </message>
    <message>
        <source>Безубыт.: </source>
        <translation>Break-even: </translation>
    </message>
    <message>
        <source>На </source>
        <translation>At </translation>
    </message>
    <message>
        <source>(по кривой до %1):</source>
        <translation>(curve up to %1):</translation>
    </message>
    <message>
        <source>(по сетке):</source>
        <translation>(grid):</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>none</translation>
    </message>
    <message>
        <source>Подразумеваемая волатильность: </source>
        <translation>Implied volatility: </translation>
    </message>
    <message>
        <source>нет решения: цена ниже внутренней стоимости</source>
        <translation>no solution: the price is below the intrinsic value</translation>
    </message>
    <message>
        <source>нет решения: цена выше предела</source>
        <translation>no solution: the price is above the bound</translation>
    </message>
    <message>
        <source>нет решения: срок истёк</source>
        <translation>no solution: expired</translation>
    </message>
    <message>
        <source>нет решения</source>
        <translation>no solution</translation>
    </message>
    <message>
        <source>Сводка по стратегии</source>
        <translation>Strategy summary</translation>
    </message>
</context>
<context>
    <name>velmora::ResultsSheet</name>
    <message>
        <source>Копировать</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Результаты вычислений</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>Справ. стоимость</source>
        <translation>Fair value</translation>
    </message>
    <message>
        <source>Греки</source>
        <translation>Greeks</translation>
    </message>
</context>
</TS>
