<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ru_RU">
<context>
    <name>Analysis</name>
    <message>
        <location filename="../strategy/analysis_text.cpp" line="+15"/>
        <source>при </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>неогр.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Дата расчета (по кривой до %1):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+19"/>
        <source>нет</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>и ещё </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>при любой цене</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>при ≥ </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>при ≤ </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Макс. прибыль: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Макс. убыток: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Вероятность прибыли: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../strategy/analysis_text.h" line="+23"/>
        <source>Дата расчета (по сетке):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Дата истечения:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>нет данных</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Безубыточность: </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>App</name>
    <message>
        <location filename="../gui/app/application.cpp" line="+50"/>
        <source>это папка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>не обычный файл</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+12"/>
        <source>velmora: %s: нет такого файла
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>velmora: %s…: путь длиннее %lld байт
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/app/single_instance.cpp" line="+84"/>
        <source>ссылка в никуда, а не файл блокировки</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+14"/>
        <source>папка, а не файл блокировки</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-11"/>
        <source>не обычный файл, а не файл блокировки</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>файл блокировки не читается: нет права на чтение</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>файл блокировки не читается: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+117"/>
        <source>нет папки для защиты от второго экземпляра; запуск без неё</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>; запуск без защиты</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>: не удаётся создать; запуск без защиты</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+21"/>
        <source>: занят экземпляром, который не отвечает; запуск без защиты</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>на месте сокета папка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>; запуск без защиты от второго экземпляра</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/app/window_options.cpp" line="+26"/>
        <source>: масштаб должен быть 1, 2, 3 или 4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/app/window_system.cpp" line="+32"/>
        <source>запустите под Xvfb: xvfb-run -a </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>, или без экрана: QT_QPA_PLATFORM=offscreen </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+52"/>
        <source>velmora: окно не открывается: платформа Qt не запустилась</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+35"/>
        <source>velmora: нет дисплея для окна (не заданы DISPLAY и WAYLAND_DISPLAY); </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Catalogue</name>
    <message>
        <location filename="../strategy/catalogue.cpp" line="+9"/>
        <source>Купить </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Продать </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>КОЛЛ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ПУТ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Стреддл</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Стренгл</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Стрэп</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Стрип</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Спред быка, КОЛЛ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Спред медведя, ПУТ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Рэйтио-спред КОЛЛ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Рэйтио-спред ПУТ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Бабочка КОЛЛ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Бабочка ПУТ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Кондор КОЛЛ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Кондор ПУТ</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Chain</name>
    <message>
        <location filename="../market/chain_columns.cpp" line="+98"/>
        <source>»: нужно ключ=заголовок, ключ один из expiry, type, strike, settlement, bid, ask, iv, futures, volume, oi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>--columns: ключ </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source> указан дважды</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+42"/>
        <location line="+27"/>
        <source>нет столбца </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-26"/>
        <source> в соответствии столбцов); заголовки: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+13"/>
        <source>столбцы </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <location filename="../market/chain_reader.cpp" line="+127"/>
        <source> и </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source> оба читаются как </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>: взят первый</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <source>); заголовки: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>нет ни одного столбца цены (settlement, bid, ask или iv); заголовки: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../market/chain_fields.cpp" line="+127"/>
        <source>колл</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>пут</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../market/chain_reader.cpp" line="-69"/>
        <source>волатильность записана в процентах (</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>знак %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>медиана </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>): прочитана как доля</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+40"/>
        <source> не равно </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source> строки </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source> той же экспирации; взято </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+28"/>
        <location line="+6"/>
        <source>экспирация </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-6"/>
        <source>: цена фьючерса </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source> по паритету колл-пут на страйках </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>: нет цены фьючерса (ни столбца futures, ни колла и пута с ценой на одном страйке); её строки (</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>) пропущены</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+19"/>
        <location filename="../market/chain_rows.cpp" line="+144"/>
        <source>строка </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source> повторяет строку </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source> (экспирация, тип, страйк): оставлена строка </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+22"/>
        <source>файл больше </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source> байт (</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>): не прочитан</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>файл пуст: нет строки заголовков</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+15"/>
        <source>больше </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source> строк данных: файл не прочитан</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+15"/>
        <source>ни одной пригодной строки (прочитано строк данных: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../market/chain_rows.cpp" line="-133"/>
        <source>; строка пропущена</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+35"/>
        <source>пусто</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+14"/>
        <location line="+64"/>
        <source> не число</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-62"/>
        <source>: нужно число больше 0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+63"/>
        <source>: нужно число не меньше 0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-35"/>
        <source> не дата (ГГГГ-ММ-ДД, ДД.ММ.ГГГГ или ГГГГММДД)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>: экспирация не позже текущей даты</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+15"/>
        <source> не тип опциона (C/P, call/put, колл/пут)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../market/smile.cpp" line="+118"/>
        <source>точек меньше пяти (</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>): плоская волатильность </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <location line="+11"/>
        <source> на деньгах</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-1"/>
        <source>SVI без арбитража «бабочка» не найдена: плоская волатильность </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ChartMenu</name>
    <message>
        <location filename="../gui/wizard/chart_menu.cpp" line="+40"/>
        <source>Сводка...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Кривая на дату истечения</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Копировать</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Открыть как позицию</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ChartPage</name>
    <message>
        <location filename="../wizard/chart_page.cpp" line="+50"/>
        <source>Цена: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>  Прибыль: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+65"/>
        <source>Цена	Прибыль на дату расчета	Прибыль на дату истечения
</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Cli</name>
    <message>
        <location filename="../cli/command_line.cpp" line="+98"/>
        <source>неизвестный параметр </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>нет значения у </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>у </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source> не бывает значения</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+41"/>
        <source>у --model бывает black, whaley или binomial, а не </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+45"/>
        <source>у --</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source> нужно целое число, а не </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+13"/>
        <source>нужен --outlook rise|fall|move|flat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>у --outlook бывает rise, fall, move или flat, а не </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>нужен ровно один из --pick N и --list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>--list не сочетается с --</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>у --pick нужно целое число, а не </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+20"/>
        <source>нужен ровно один из --call и --put</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>нужен --</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+20"/>
        <source>нужен файл позиции: velmora position ФАЙЛ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+55"/>
        <source>лишний аргумент </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-44"/>
        <source>--dates - даты таблицы: нужен и --table</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source> - цены таблицы и кривой: нужен --table или --points</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+32"/>
        <source>параметры не разобраны</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+14"/>
        <source>у --format бывает table, csv или json, а не </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+99"/>
        <source>перед </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source> нужна команда: sheet, strategy, iv или position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>неизвестная команда </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+16"/>
        <location filename="../cli/strategy_command.cpp" line="+74"/>
        <source>velmora: вывод не записан: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../cli/inputs_output.cpp" line="+17"/>
        <source>Цена: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../cli/position_output.cpp" line="+125"/>
        <source>  Волатил.: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>  Шаг: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>  Кол-во: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Дата истечения: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>, дней: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>)  Сегодня: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../cli/position_output.cpp" line="-5"/>
        <source>Модель: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../cli/iv_command.cpp" line="+34"/>
        <source>КОЛЛ </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>ПУТ </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>, премия </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Подразумеваемая волатильность: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+49"/>
        <source>: премия не выше дисконтированной внутренней стоимости (</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+34"/>
        <source>: премия не ниже предела (</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-33"/>
        <source>: дисконтированная цена фьючерса)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>: дисконтированный страйк)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+16"/>
        <source>: до истечения не осталось времени</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>: премия не выше </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>внутренней стоимости (</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>дисконтированной внутренней стоимости (</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>цена фьючерса</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>дисконтированная цена фьючерса</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>страйк</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>дисконтированный страйк</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+36"/>
        <location line="+9"/>
        <source>velmora: IV: нет решения</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../cli/model_text.cpp" line="+32"/>
        <source>Whaley (американские)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>биномиальное дерево (американские)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../cli/position_command.cpp" line="+26"/>
        <location filename="../cli/run_inputs.cpp" line="+19"/>
        <source>Текущая дата задана неверно!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+53"/>
        <source>): от </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+142"/>
        <location filename="../cli/strategy_command.cpp" line="+48"/>
        <source> до </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-131"/>
        <source>--dates: число дат от 2 до </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+105"/>
        <source>, а не </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-90"/>
        <source>--dates: нужны даты ГГГГ-ММ-ДД[TЧЧ:ММ] через запятую или их число, а не </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>--dates: не больше </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source> дат</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+53"/>
        <source>: нужна цена, число не меньше 0, а не </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+47"/>
        <source>--from, --to: цены вокруг фьючерса </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-46"/>
        <location line="+48"/>
        <source> не составить, нужны обе</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-39"/>
        <source> больше --to </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source> (по умолчанию)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source> (--from по умолчанию)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>--count: число цен от 1 до </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>--count 1: одна цена бывает, только когда --from = --to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>--count: при --from = --to цена одна</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <source>--count: цены от --from до --to сливаются или не числа, нужно меньше цен</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>--from, --to: цены от </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source> сливаются или не числа, нужно меньше цен (--count, сейчас </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+32"/>
        <source> за один запрос</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+24"/>
        <source>--vol-shift: нужно число (доля: 0.05, -0.1), а не </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../cli/position_output.cpp" line="-10"/>
        <source>по отношению к ближней</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>по разнице с ближней</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Позиция: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Сейчас: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>  Множитель: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>  Фьючерсы: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ближняя экспирация: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source> (дней: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>)  Фьючерс: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Сдвиг волатильности: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+44"/>
        <location line="+72"/>
        <location filename="../cli/strategy_output.cpp" line="+52"/>
        <source>Нога</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-71"/>
        <source>Экспирация</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../cli/sheet_command.cpp" line="+116"/>
        <location filename="../cli/strategy_output.cpp" line="+0"/>
        <source>Страйк</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+309"/>
        <location line="+69"/>
        <location filename="../cli/strategy_output.cpp" line="+65"/>
        <source>Фьючерс</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-377"/>
        <source>Волат.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <location line="+4"/>
        <source>доля</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-3"/>
        <source>Вход</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Стоим.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Прибыль</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <location filename="../cli/strategy_output.cpp" line="-62"/>
        <source>Итог</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Чистая премия: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source> уплачено</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source> получено</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>  Опционы сейчас: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+40"/>
        <location filename="../cli/sheet_command.cpp" line="+0"/>
        <source>Дельта</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../cli/sheet_command.cpp" line="+0"/>
        <source>Гамма</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../cli/sheet_command.cpp" line="+0"/>
        <source>Тета</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../cli/sheet_command.cpp" line="+0"/>
        <source>Вега</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../cli/sheet_command.cpp" line="+0"/>
        <source>Ро</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Позиция</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+36"/>
        <source> (ниже показанных цен)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source> (выше показанных цен)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Дата расчета </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>, суммы в </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+13"/>
        <source>  Ожидаемая прибыль: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>  Вероятность макс. прибыли: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>  Вероятность макс. убытка: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>  Цены ниже </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source> вне расчета: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+74"/>
        <location line="+152"/>
        <source>Сейчас</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-64"/>
        <source>Прибыль, </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>: строки - фьючерс </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>, столбцы - даты расчета</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+62"/>
        <source>Кривая прибыли, </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../cli/strategy_output.cpp" line="+62"/>
        <source>На дату расчета</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <location filename="../cli/strategy_output.cpp" line="+0"/>
        <source>На дату истечения</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../cli/run_inputs.cpp" line="+1"/>
        <source>Нет такой даты истечения</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+68"/>
        <source>». Есть: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../cli/sheet_command.cpp" line="-1"/>
        <source>КОЛЛ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>ПУТ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../cli/strategy_output.cpp" line="-65"/>
        <source>Спр ст</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../cli/strategy_command.cpp" line="-74"/>
        <source>velmora: шаг </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source> из </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>) не выполнен: комбинация оставлена как была
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+16"/>
        <source>velmora: позиция не составлена (--save-position): </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+45"/>
        <source>для этого ожидания предложений нет</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>номер от 0 до </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source> (--date): от </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../cli/strategy_output.cpp" line="+0"/>
        <source>Цена</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+37"/>
        <source>Дельта:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Гамма:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Тета:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Вега:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Кривая прибыли:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+30"/>
        <source>Дата расчета: </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Dialog</name>
    <message>
        <location filename="../gui/app/resources/about_template.cpp" line="+16"/>
        <source>Расчёт опционов</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Группа разработки Velmora</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/app/resources/parameters_template.cpp" line="+19"/>
        <source>Цена:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Волатил.:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Шаг: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Кол-во: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Дата истечения: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Рассчитать опц.цены/греки</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Страйки: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Предложить варианты
спредов/комбинаций </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/results/results_templates.cpp" line="+23"/>
        <source>КОЛЛ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ПУТ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/wizard/wizard_templates.cpp" line="+21"/>
        <source>&lt; Назад</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Далее &gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Поведение базисного актива: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Рост</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Падение</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Резкое изменение</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Боковик</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ограниченные убытки</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Выберите комб. позицию: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Смещ: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Раздв: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Страйк: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Цена: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Спр ст:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Итог</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Дата расчета: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Дельта: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Гамма: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Тета: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Вега: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Минипортфель</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Expiry</name>
    <message>
        <location filename="../inputs/expiry_calendar.cpp" line="+14"/>
        <source>Март</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Июнь</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Сентябрь</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Декабрь</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Help</name>
    <message>
        <location filename="../cli/command_options.cpp" line="+14"/>
        <location line="+46"/>
        <location line="+1"/>
        <source>цена</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-47"/>
        <source>цена фьючерса (поле «Цена»)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ставка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>безрисковая ставка, доля: 0.07 (поле «Rf»)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+41"/>
        <source>доля</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-41"/>
        <source>волатильность, доля: 0.3 (поле «Волатил.»)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>шаг</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>шаг страйков (поле «Шаг»)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>число</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>число страйков, только цифры (поле «Кол-во»)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+1"/>
        <location line="+20"/>
        <location line="+14"/>
        <location line="+1"/>
        <source>дата</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-36"/>
        <source>истечение: «Март, 2027», начало («сент») или ГГГГ-ММ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>сегодня: ГГГГ-ММ-ДД[TЧЧ:ММ] вместо часов компьютера</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>вид</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>вывод: table (таблица, по умолчанию), csv или json</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>эта справка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+28"/>
        <source>модель</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-27"/>
        <source>black (по умолчанию), whaley или binomial</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>ожидание</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>rise рост, fall падение, move резкое изм., flat боковик</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>только стратегии с ограниченными убытками</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>список предложений для ожидания: номер и название</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>построить предложение номер N (с 0)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>сместить страйки на N шагов (N &lt; 0 - вниз), как «Смещ»</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>раздвинуть на N шагов (N &lt; 0 - сдвинуть), как «Раздв»</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>дата расчета ГГГГ-ММ-ДД[TЧЧ:ММ] (иначе дата истечения)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>добавить кривую прибыли на дату расчета и на истечение</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>файл</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>записать комбинацию в файл позиции</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>страйк</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>премия опциона</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>опцион КОЛЛ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>опцион ПУТ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>дата расчета ГГГГ-ММ-ДД[TЧЧ:ММ] (иначе 1-е истечение)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>сейчас: ГГГГ-ММ-ДД[TЧЧ:ММ] вместо now файла</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>вместо model файла: black, whaley или binomial</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>прибавить к волатильности всех ног: 0.05, -0.1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>таблица прибыли: даты x цены</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>даты</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>даты таблицы: список через запятую или их число</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>первая цена таблицы и кривой (фьючерс ближней)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>последняя цена</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>число цен</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>кривая прибыли: на дату расчета, сейчас и на истечение</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>velmora sheet     [ввод] [--model модель] [--format table|csv|json]
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>velmora strategy  [ввод] --outlook rise|fall|move|flat [--limited]
                  (--pick N | --list) [--shift N] [--widen N] [--date дата]
                  [--points] [--save-position файл] [--format ...]
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>velmora iv        [ввод] --strike K --premium P (--call | --put)
                  [--model модель] [--format ...]
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>velmora position  файл [--date дата] [--today дата] [--model модель]
                  [--vol-shift доля] [--table [--dates даты]] [--points]
                  [--from цена] [--to цена] [--count N] [--format ...]
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Коды завершения:
  0  готово
  1  ошибка вызова: неизвестный параметр, нет значения, несовместимые параметры
  2  неправильные входные данные (сообщение окна и параметр), файл позиции
  3  шаг --shift или --widen не выполнен: страйки остались как были
  4  нет решения (iv)
  5  вывод не записан (полный диск, файл для чтения); закрытый канал - молча;
     файл --save-position не записан
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Файл позиции - JSON: рынок (now, rate, цена и волатильность каждой экспирации)
и ноги (call, put, future). Цены других экспираций следуют за ближней по
отношению (curveRule ratio) или по разнице (spread). Поля: man velmora.
По умолчанию цены - около фьючерса ближней, даты таблицы - сейчас и экспирации.

</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>версия программы</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>открыть окно в N раз крупнее, N от 1 до 4 (запоминается)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>  окну передаются и параметры Qt: -platform, -style, -geometry, -display...
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Ввод (не заданное берется из сохраненного окном, иначе по умолчанию окна;
сохраненное командная строка не изменяет):
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>  --lang &lt;язык&gt;          ru или en: язык вывода и окна (иначе язык локали)
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+156"/>
        <source>Velmora: опционы на фьючерсы по модели Блэка (по --model - американские).
Без параметров открывается окно.

Использование:
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>velmora --help | --version | &lt;команда&gt; --help

Команды:
  sheet     справ. стоимость и греки коллов и путов на всех страйках сетки
  strategy  предложения для ожидания или комбинация: ноги, итог, греки, анализ
  iv        подразумеваемая волатильность премии одного опциона
  position  позиция из файла: ноги, греки, анализ на дату, таблица прибыли

</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>
Общие:
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>
Без команды:
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Использование:
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Параметры:
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Общие:
</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Inputs</name>
    <message>
        <location filename="../inputs/input_messages.h" line="+10"/>
        <source>Неправильно заданы параметры!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ошибка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Указанная комбинация - пока не поддерживается!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Дата расчета задана неверно!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Language</name>
    <message>
        <location filename="run_language.cpp" line="+69"/>
        <source>velmora: у --lang бывает ru или en, а не «%1»</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <location filename="../gui/app/resources/strings.h" line="+11"/>
        <source>Файл</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>По&amp;зиция...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>О &amp;программе...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Выход</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Position</name>
    <message>
        <location filename="../position/atomic_file.cpp" line="+20"/>
        <source>не удалось записать файл: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>файл: не удалось прочитать: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+120"/>
        <location line="+13"/>
        <location line="+28"/>
        <location line="+106"/>
        <source>это папка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-145"/>
        <location line="+139"/>
        <source>ссылка, а не файл</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-139"/>
        <location line="+42"/>
        <location line="+103"/>
        <source>не обычный файл</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-137"/>
        <source>нет доступа</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>нет такого файла или папки</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>часть пути не папка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>нет места на диске</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>диск только для чтения</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>слишком длинное имя</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>слишком много ссылок</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ошибка ввода-вывода (</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>файл: больше </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source> МиБ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+23"/>
        <source>файл только для чтения</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../position/checked_json.cpp" line="+45"/>
        <location line="+108"/>
        <source>файл: не JSON</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-97"/>
        <source>файл</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>: больше </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source> полей</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>: поле повторяется</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+77"/>
        <source>файл: не JSON (ошибка около байта </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-45"/>
        <source>файл: вложенность глубже </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source> уровней</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+73"/>
        <location filename="../position/position_json_read.cpp" line="+322"/>
        <source>файл: нужен объект JSON</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../position/engine.cpp" line="+146"/>
        <source>дата оценки должна быть от </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <location filename="../position/position_check.cpp" line="+99"/>
        <location line="+33"/>
        <source> до </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../position/position_check.cpp" line="-100"/>
        <location filename="../position/position_json_read.cpp" line="-98"/>
        <source>не дата квартальной экспирации (12 марта, июня, сентября или декабря)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+3"/>
        <source>экспирация </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-3"/>
        <source> уже прошла (now: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source> не входит в пять ближайших (с </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source> по </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+14"/>
        <source>не те экспирации, что идут после now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+15"/>
        <location filename="../position/position_json_read.cpp" line="+19"/>
        <source>нужно «call», «put» или «future»</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <location filename="../position/position_json_read.cpp" line="+9"/>
        <source>у фьючерса нет страйка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+18"/>
        <source>нет такой даты и времени</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>год должен быть от </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+90"/>
        <location filename="../position/position_json_read.cpp" line="-162"/>
        <source>нужно число</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-83"/>
        <source>нужно положительное число</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>нужно неотрицательное число</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <source>нужно целое число от -</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>, кроме 0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <source>нужна хотя бы одна нога</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>не больше </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source> ног</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+34"/>
        <location filename="../position/position_json_read.cpp" line="+252"/>
        <source>нужно «black», «whaley» или «binomial»</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <location filename="../position/position_json_read.cpp" line="+2"/>
        <source>нужно «ratio» или «spread»</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../position/position_json_read.cpp" line="-279"/>
        <source>неизвестное поле</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <source>нет поля</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+34"/>
        <source>нужно целое число</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+13"/>
        <source>нужен текст</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+32"/>
        <source>нужна дата ГГГГ-ММ-ДД</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+22"/>
        <source>нужно «velmora-position»: это не файл позиции</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>версия </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source> не поддерживается (эта программа читает версию 1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+13"/>
        <location line="+79"/>
        <source>нужен список</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-71"/>
        <location line="+29"/>
        <source>нужен объект</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-10"/>
        <source>эта экспирация уже указана</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+109"/>
        <source>нужны дата и время ГГГГ-ММ-ДДTчч:мм:сс</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../position/profit_map.cpp" line="+107"/>
        <source> в одной таблице: нужно меньше цен или дат</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../position/profit_table.cpp" line="+45"/>
        <source>цены: нужно 0 &lt;= от &lt;= до</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>цены: число цен от 1 до 100000 (одна цена, только когда от = до)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+44"/>
        <source>не больше 10000 дат</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../position/recovery_file.cpp" line="+72"/>
        <source>: неизвестное поле</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>format: нужно «velmora-recovery»</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>version: нужно 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>copied: нужны дата и время ГГГГ-ММ-ДДTчч:мм:сс</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>file: нужен путь или null</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>fileVersion: нужны size и sha256 файла</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>position: нужен объект позиции</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../position/table_dates.cpp" line="+161"/>
        <location line="+25"/>
        <source>: позже последнего истечения (</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-17"/>
        <source>: такого дня нет</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>: не дата; пишите ДД.ММ.ГГГГ, ГГГГ-ММ-ДД, +дни от сегодня или «сейчас»</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>: раньше сегодняшнего дня (</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+45"/>
        <source>Список дат пуст: впишите хотя бы одну дату</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+30"/>
        <source>сейчас</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../position/units.h" line="+15"/>
        <source>пт</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>д.е.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>конт.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>конт./пт</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>д.е./день</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+1"/>
        <source>д.е./1%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../position/work_bound.cpp" line="+61"/>
        <source>ячеек (дата × цена): </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>, а для этой позиции (опционов: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>, модель </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>) — не больше </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PositionWindow</name>
    <message>
        <location filename="../gui/position/document/file_controller.cpp" line="+31"/>
        <source>Позиции Velmora (*.json);;Все файлы (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <source>… и ещё %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Сохранить позицию</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Открыть позицию</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+74"/>
        <source>новую позицию</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Сохранить изменения в «%1»?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Несохранённые изменения будут потеряны.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../gui/position/window/position_actions.cpp" line="+56"/>
        <source>&amp;Сохранить</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Не сохранять</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+17"/>
        <location filename="../gui/position/export/picture_size_dialog.cpp" line="+38"/>
        <location filename="../gui/position/shared/file_dialog.cpp" line="+26"/>
        <source>Отмена</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-6"/>
        <source>Файл «%1» изменён после того, как был открыт здесь.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Его записала другая программа или Velmora на другом компьютере. Перезаписать его этой позицией? То, что в нём теперь, будет потеряно.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Перезаписать</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../gui/position/window/position_actions.cpp" line="+3"/>
        <source>Сохранить &amp;как...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+14"/>
        <location filename="../gui/position/export/export_controller.cpp" line="+82"/>
        <location filename="../gui/position/export/position_print.cpp" line="+483"/>
        <location filename="../gui/position/window/position_window.cpp" line="+305"/>
        <source>Новая позиция</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+39"/>
        <source>Не удаётся открыть «%1»:<byte value="xd"/>
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Открыт </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Новая позиция из комбинации: не сохранена</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Восстановлено из копии от %1: не сохранено</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+14"/>
        <source>позиция.json</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Не удаётся сохранить «%1»:<byte value="xd"/>
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Сохранён </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/position/export/chart_export.cpp" line="+197"/>
        <source>размер рисунка: от %1 до %2 точек по каждой стороне</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>масштаб рисунка: от 1 до %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>рисунок больше %1 точек по стороне: уменьшите размер или масштаб</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+56"/>
        <source>График позиции</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+26"/>
        <source>не удалось нарисовать график: не хватает памяти</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/position/export/export_controller.cpp" line="-52"/>
        <location filename="../gui/position/window/tab_links.cpp" line="+47"/>
        <source>Нет позиции: ноги или рынок не подходят друг к другу</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+28"/>
        <source>;;Все файлы (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Записан </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>График в SVG</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <location line="+2"/>
        <location line="+24"/>
        <source>график</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-25"/>
        <source>Рисунки SVG (*.svg)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+24"/>
        <source>График в PNG</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-23"/>
        <location line="+24"/>
        <source>Рисунки PNG (*.png)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Ноги в CSV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <location filename="../gui/position/shared/position_texts.cpp" line="+217"/>
        <source>ноги</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+11"/>
        <source>Таблицы CSV (*.csv)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-1"/>
        <source>Таблица в CSV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>таблица</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Позиция напечатана</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/position/export/export_file.cpp" line="+15"/>
        <source>не указано имя файла</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/position/export/picture_size_dialog.cpp" line="-16"/>
        <source> точек</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Размер рисунка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Далее...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&amp;Ширина:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Высота:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/position/export/position_print.cpp" line="-420"/>
        <source>Вход и модель — цена единицы ноги при её фьючерсе, в пунктах; греки — доля ноги в греках позиции; д.е. — деньги: пункты, умноженные на множитель; тета — за календарный день.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+39"/>
        <location filename="../gui/position/legs/leg_edit.cpp" line="+163"/>
        <source>Вид</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Истечение</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../gui/position/legs/leg_edit.cpp" line="+0"/>
        <source>Страйк</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <location filename="../gui/position/legs/leg_edit.cpp" line="+0"/>
        <source>Кол-во</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Вход</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Своя вол.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <location filename="../gui/position/shared/market_figures.cpp" line="+59"/>
        <source>Модель</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <location filename="../gui/position/legs/leg_edit.cpp" line="+2"/>
        <source>IV входа</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../gui/position/legs/leg_edit.cpp" line="+0"/>
        <location filename="../gui/position/panels/summary_form.cpp" line="+63"/>
        <location filename="../gui/position/shared/position_figures.cpp" line="+225"/>
        <source>Дельта</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <location filename="../gui/position/legs/leg_edit.cpp" line="+0"/>
        <location filename="../gui/position/panels/summary_form.cpp" line="+1"/>
        <location filename="../gui/position/shared/position_figures.cpp" line="+1"/>
        <source>Гамма</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <location filename="../gui/position/legs/leg_edit.cpp" line="+0"/>
        <location filename="../gui/position/panels/summary_form.cpp" line="+1"/>
        <location filename="../gui/position/shared/position_figures.cpp" line="+1"/>
        <source>Тета</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../gui/position/legs/leg_edit.cpp" line="+1"/>
        <location filename="../gui/position/panels/summary_form.cpp" line="+1"/>
        <location filename="../gui/position/shared/position_figures.cpp" line="+1"/>
        <source>Вега</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+272"/>
        <source>Страница %1 из %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+18"/>
        <source> — продолжение</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+47"/>
        <source>печать: принтер не отвечает</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>: не удалось записать файл</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>печать: не удалось начать страницу %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>печать: не удалось завершить</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+20"/>
        <source>дата не подходит</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Рынок на %1   ·   Анализ на %2   ·   Напечатано %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Анализ на %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Рынок на %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ноги: значения на %1 при цене фьючерса %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+12"/>
        <source>печать: страница слишком мала для графика и таблицы</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Предварительный просмотр</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Печать</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/position/export/printed_pdf.cpp" line="+88"/>
        <source>: не удалось записать файл: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>записан не весь</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/position/greeks/greeks_tab.cpp" line="+36"/>
        <source>Дельта, </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Гамма, </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Тета, </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Вега, </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+22"/>
        <location filename="../gui/position/window/position_window.cpp" line="-170"/>
        <source>Греки</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+151"/>
        <location filename="../gui/position/shared/position_figures.cpp" line="-24"/>
        <source>Цена фьючерса</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/position/legs/leg_commands.cpp" line="+51"/>
        <source>добавить ногу</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <source>копия ноги %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Позиция должна содержать хотя бы одну ногу</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>удалить ногу %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <source>переместить ногу %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+24"/>
        <source>упорядочить по экспирации</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/position/legs/leg_edit.cpp" line="-94"/>
        <source>нужно целое число</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>нужно число процентов, например 25.5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>нужно число, например 14000 или 0.25</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+38"/>
        <source>: у фьючерса нет волатильности</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>: вычисляется, не вводится</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+14"/>
        <source>нужна одна из пяти экспираций</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>нужно «Колл», «Пут» или «Фьючерс»</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>: у фьючерса нет страйка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+13"/>
        <location filename="../gui/position/panels/market_panel.cpp" line="+109"/>
        <source>Экспирация</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Цена входа</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Волат.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Стоимость</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Прибыль</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Дата экспирации ноги: одна из пяти ближайших</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Колл, пут или фьючерс</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Страйк опциона</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Количество: купленные больше 0, проданные меньше 0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Цена входа за единицу, в пунктах; новая нога входит по стоимости по модели в момент добавления; пусто — стоимость по модели сейчас (серым), она следует за рынком</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Собственная волатильность ноги, в процентах; пусто — волатильность экспирации (серым)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Стоимость единицы по модели на выбранную дату при текущей цене фьючерса, в пунктах</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Прибыль ноги на выбранную дату при текущей цене фьючерса, в д.е.: (стоимость − цена входа) × количество × множитель</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Подразумеваемая волатильность цены входа, в процентах</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Дельта ноги: её количество, умноженное на дельту единицы, в контрактах ближнего фьючерса</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Гамма ноги: изменение её дельты (в контрактах) на пункт цены ближнего фьючерса</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Тета ноги: изменение её стоимости за один календарный день, в д.е. (пункты × множитель)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Вега ноги: изменение её стоимости на 1 п.п. волатильности, в д.е. (пункты × множитель)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Нет такой ноги</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/position/legs/legs_model.cpp" line="+271"/>
        <source>%1 ноги %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/position/legs/legs_panel.cpp" line="+38"/>
        <source>Волатильность ноги %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/position/legs/legs_table.cpp" line="+144"/>
        <location filename="../gui/position/window/position_window.cpp" line="+20"/>
        <source>Ноги</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/position/legs/legs_totals.cpp" line="+19"/>
        <location line="+49"/>
        <source>Итог</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Итог позиции: прибыль ног, греки ног с учётом количества</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/position/panels/market_panel.cpp" line="-28"/>
        <source>Как цены других экспираций следуют за ближней: в том же отношении или с той же разностью</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Модель опционов до экспирации: Блэк (европейские), Уэйли или биномиальное дерево (американские)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Сейчас:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ст&amp;авка, % годовых:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Множитель:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Кривая:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Мо&amp;дель:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+16"/>
        <location filename="../gui/position/shared/position_figures.cpp" line="-83"/>
        <location filename="../gui/position/shared/position_texts.cpp" line="-19"/>
        <source>Фьючерс</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Волат., %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+58"/>
        <location filename="../gui/position/shared/market_figures.cpp" line="-1"/>
        <source>Ставка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../gui/position/shared/market_figures.cpp" line="+3"/>
        <source>Множитель</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <location filename="../gui/position/window/position_window.cpp" line="+232"/>
        <source>Фьючерс </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Волатильность </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+17"/>
        <source>нужно число процентов, например 7 или 25.5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>нужно число, например 14300 или 0.25</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+40"/>
        <source>Сейчас </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <location filename="../gui/position/panels/scenario_panel.cpp" line="+123"/>
        <location filename="../gui/position/panels/summary_form.cpp" line="+189"/>
        <location filename="../gui/position/shared/position_texts.cpp" line="+18"/>
        <location filename="../gui/position/window/tab_links.cpp" line="+24"/>
        <location line="+20"/>
        <source>сейчас</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+12"/>
        <source>модель</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>кривая</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/position/panels/position_curves.cpp" line="+123"/>
        <source>Сейчас</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>На дату </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>На истечение </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/position/panels/price_chart_view.cpp" line="+34"/>
        <source>График</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/position/panels/scenario_panel.cpp" line="-95"/>
        <location filename="../gui/position/panels/summary_form.cpp" line="-200"/>
        <source>Дата оценки</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <location filename="../gui/position/shared/market_figures.cpp" line="+3"/>
        <source>Сдвиг волатильности</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source> п.п.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Прибавляется к волатильности каждой ноги, в процентных пунктах</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;Дата:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>С&amp;двиг волат.:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+12"/>
        <source>через 0000 дн.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+66"/>
        <source>через %1 дн.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/position/panels/summary_form.cpp" line="-27"/>
        <source>считается…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+28"/>
        <location filename="../gui/position/shared/position_figures.cpp" line="+84"/>
        <source>Премия</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../gui/position/shared/position_figures.cpp" line="+3"/>
        <location line="+4"/>
        <location filename="../gui/position/window/position_window.cpp" line="+13"/>
        <source>Безубыточность</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../gui/position/shared/position_figures.cpp" line="-3"/>
        <location line="+4"/>
        <source>Макс. прибыль</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../gui/position/shared/position_figures.cpp" line="-3"/>
        <location line="+6"/>
        <source>Макс. убыток</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../gui/position/shared/position_figures.cpp" line="+3"/>
        <source>Вероятность прибыли</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../gui/position/shared/position_figures.cpp" line="+1"/>
        <source>Ожидаемая прибыль</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/position/recovery/recovery.cpp" line="+51"/>
        <location line="+61"/>
        <source>: не удалось создать папку</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-36"/>
        <source>: не папка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>: нет папки</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>: папка другого пользователя</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>: в папку могут писать другие (права %1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>: не удалось закрыть папку от других</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+162"/>
        <source>копию держит другая Velmora</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/position/recovery/recovery_dialog.cpp" line="+25"/>
        <source>Восстановить несохранённые изменения %1?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Копия несохранённой позиции повреждена и не может быть восстановлена.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Velmora закрылась, не сохранив изменения: копий %1. Восстановите одну, удалите лишние; остальные останутся до следующего запуска.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Velmora — восстановление</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Копия</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Сделана</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Файл или что не так</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+19"/>
        <source>&amp;Восстановить</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Удалить</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Удалить &amp;все</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Позже</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/position/recovery/recovery_offer.cpp" line="+27"/>
        <source>dd.MM.yyyy в hh:mm:ss</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+25"/>
        <source>повреждена</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>новой позиции</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>не сохранялась</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+36"/>
        <source>velmora: %s; копии для восстановления не пишутся и не предлагаются
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/position/shared/file_dialog.cpp" line="-5"/>
        <source>Папка:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Имя файла:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Тип файлов:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Сохранить</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Открыть</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+21"/>
        <location line="+9"/>
        <source>позиция</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/position/shared/market_figures.cpp" line="-52"/>
        <source>Блэк</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Уэйли</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Биномиальное дерево</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Отношение цен</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Разность цен</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+30"/>
        <source> п. п.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Кривая</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>фьючерс </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>, вол. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Рынок на </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source> · ставка </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source> · модель </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source> · кривая: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source> · множитель </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source> · сдвиг волатильности </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source> · анализ на </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>: фьючерс </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>, волатильность </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/position/shared/percent_question.cpp" line="+24"/>
        <source>%1: %2 — так и задумано?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ставка и волатильности вводятся в процентах: 7 % — это «7», а не «0.07». Значение сильно отличается от обычного — возможно, ошибка в десять или сто раз.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Оставить %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Исправить</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/position/shared/position_figures.cpp" line="-166"/>
        <source>нет</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source> и ещё </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source> (левее графика)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source> (правее графика)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+18"/>
        <source> (вероятность </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+15"/>
        <source> уплачено</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source> получено</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+14"/>
        <location filename="../gui/position/shared/position_texts.cpp" line="-20"/>
        <source>Колл</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../gui/position/shared/position_texts.cpp" line="+1"/>
        <source>Пут</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/position/shared/position_figures.h" line="+52"/>
        <source>не ограничена</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>не ограничен</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/position/shared/position_texts.cpp" line="+10"/>
        <source>вид</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>экспирация</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>страйк</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>количество</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>цена входа</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>волатильность</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>цена фьючерса</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ставка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>множитель</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Нога %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Экспирация %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/position/table/heat_legend.cpp" line="+23"/>
        <source>Шкала прибыли</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/position/table/profit_table_model.cpp" line="+96"/>
        <source> сейчас</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source> истечение</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+33"/>
        <source>, цена </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>вне цен, по которым позиция оценивается</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>прибыль </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Цена фьючерса </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>: ближайшая к текущей, </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Сейчас: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Дата оценки </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/position/table/profit_table_tab.cpp" line="+55"/>
        <location filename="../gui/position/window/position_window.cpp" line="-266"/>
        <source>Таблица</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Прибыль по датам и ценам</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Дат между</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Цен</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Свои даты</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>например: сейчас; 20.02.2025; +30; 2025-03-12 (пусто: даты по порядку)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>При&amp;менить</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Дат &amp;между:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Свои даты:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;Цен:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Прибыль:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+67"/>
        <source>Свои даты: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+65"/>
        <source>Свои даты не подходят к позиции (</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>): показаны сегодня, истечения и даты между</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Рамкой отмечены строка «сейчас» и столбец цены, ближайшей к текущей цене фьючерса </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Рамкой отмечена строка «сейчас»; текущая цена фьючерса </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source> вне цен таблицы</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+84"/>
        <source>Дата</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Нет позиции: таблица пуста</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/position/window/position_actions.cpp" line="-31"/>
        <source>&amp;Экспорт</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>График в &amp;PNG...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>График в PNG &amp;заданного размера...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>График в &amp;SVG...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Ноги в CSV...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Таблица в CSV...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Пред&amp;варительный просмотр...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Пе&amp;чать...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&amp;Файл</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Новая позиция</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Открыть...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Последние файлы</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <source>&amp;Закрыть окно</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&amp;Правка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Отменить</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Повторить</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Коп&amp;ировать</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;Добавить ногу</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Копия ноги</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Удалить ногу</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Выше</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Ниже</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Упор&amp;ядочить по экспирации</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+12"/>
        <source>&amp;Вид</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>К &amp;ногам</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>К &amp;рынку</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>К &amp;сценарию</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>К &amp;графику</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>К с&amp;водке</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>К &amp;таблице</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>К гре&amp;кам</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Весь &amp;диапазон цен</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/position/window/position_window.cpp" line="-1"/>
        <source>Сводка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Рынок</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+40"/>
        <source>Копия для восстановления не записана: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+193"/>
        <source>Выбрано </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+19"/>
        <source>нет позиции</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../gui/position/window/tab_links.cpp" line="-21"/>
        <source>Таблица: %1, цена %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>, прибыль </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Цена %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source> на %1: дельта %2, гамма %3, тета %4, вега %5</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PriceChart</name>
    <message>
        <location filename="../chart/price_chart.cpp" line="+661"/>
        <source>Цена: </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ResultsSheet</name>
    <message>
        <location filename="../gui/results/results_models.cpp" line="+13"/>
        <location line="+1"/>
        <source>Страйк</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-1"/>
        <source>КОЛЛ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>ПУТ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Дельта</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Гамма</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Тета</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Вега</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Ро</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <location filename="../settings/registry_conf_store.cpp" line="+47"/>
        <source>; настройки не сохраняются</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+59"/>
        <source>копия сохранена как </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+46"/>
        <source> и ещё </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>не сохранены значения </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>: с ними файл был бы больше 1 МиБ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>файл был бы больше 1 МиБ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+34"/>
        <source>не создаётся: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+14"/>
        <source>: настройки не читаются и не сохраняются</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-11"/>
        <source>больше 1 МиБ: прочитан как повреждённый, при следующем расчёте сохраняется как .bak и заменяется новым</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>больше 1 МиБ: прочитан как повреждённый</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../settings/settings_file.cpp" line="+87"/>
        <location line="+4"/>
        <location line="+60"/>
        <location line="+15"/>
        <location line="+24"/>
        <source>не обычный файл</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-48"/>
        <source>ссылка на несуществующий файл</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+17"/>
        <source>файл меняется во время чтения</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+13"/>
        <source>файл только для чтения</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+43"/>
        <location line="+12"/>
        <source>копия </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-12"/>
        <location line="+12"/>
        <source> не сохранена: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>копии </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>.9.bak уже есть</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../settings/settings_format.cpp" line="+97"/>
        <source>временная папка не создаётся: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+76"/>
        <source>временная копия не записывается: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+47"/>
        <source>временная копия не записывается</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>временная копия не читается: </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Summary</name>
    <message>
        <location filename="../wizard/summary.cpp" line="+34"/>
        <source>Прибыль: неогр.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Прибыль: нет</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Прибыль до </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Убыток: неогр.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Убыток: нет</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Убыток до </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Безубыт.: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+18"/>
        <source>На </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>(по кривой до %1):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>(по сетке):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+18"/>
        <source>нет</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Подразумеваемая волатильность: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>нет решения: цена ниже внутренней стоимости</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>нет решения: цена выше предела</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>нет решения: срок истёк</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>нет решения</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../wizard/summary.h" line="+18"/>
        <source>Сводка по стратегии</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>velmora::ResultsSheet</name>
    <message>
        <location filename="../gui/results/results_sheet.cpp" line="+30"/>
        <source>Копировать</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Результаты вычислений</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Справ. стоимость</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Греки</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
