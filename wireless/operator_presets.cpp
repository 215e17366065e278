/*
 * Holds the fixed country and operator tables of the wireless page and turns them, at compile
 * time, into per-language selector lists and per-country network and MMS preset tables, all
 * indexed by the positions the record stores. Static asserts check the rows in kOperators for
 * order, counts, unlisted entries and field sizes. forEachOperator then walks the rows to fill
 * kOperatorLists, kNetPresets and kMmsPresets. At run time the lookup functions bound-check a
 * country and operator position and read those tables, and applyNetPreset and applyMmsPreset
 * overwrite the record's network and MMS fields with a preset. A locale string is reduced to a
 * two-letter region and matched against the countries' region codes to pick a country.
 */
#include "wireless/operator_presets.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base/diag.h"
#include "setfile/send_set.h"

namespace {

// A country of the list: its names [Chinese, English], its ISO 3166 region code (the system's
// region preselects it) and, where the English list once showed a native name, that name (a
// settings document written then still names the country by it).
struct S_COUNTRY {
    // Read through .text by UI_LANGUAGE_CHINESE or UI_LANGUAGE_ENGLISH. The English text is also
    // the key that rows in kOperators use to find their country, so renaming a country here means
    // renaming every row of that country too.
    S_UI_STRING_SET name;
    // Two capital letters, unique across the table; regionsAreWellFormed enforces both.
    // countryForLocale compares a locale's region with it letter by letter.
    std::string_view region;
    // Empty for most countries. countryFormerName returns it as it stands, so an empty view means
    // the country has no former name.
    std::string_view formerEnglish = {};
};

// The countries in list order (the record stores the position).
constexpr S_COUNTRY kCountries[OPERATOR_COUNTRY_COUNT] = {
    {{{"中国", "China"}}, "CN"},
    {{{"美国", "United States"}}, "US"},
    {{{"德国", "Germany"}}, "DE", "Deutschland"},
    {{{"英国", "United Kingdom"}}, "GB"},
    {{{"加拿大", "Canada"}}, "CA"},
    {{{"瑞典", "Sweden"}}, "SE"},
    {{{"斯洛文尼亚", "Slovenia"}}, "SI"},
    {{{"葡萄牙", "Portugal"}}, "PT"},
    {{{"土耳其", "Turkey"}}, "TR"},
    {{{"瑞士", "Switzerland"}}, "CH", "Schweiz"},
    {{{"西班牙", "Spain"}}, "ES"},
    {{{"斯洛伐克", "Slovakia"}}, "SK"},
    {{{"俄罗斯", "Russia"}}, "RU"},
    {{{"罗马尼亚", "Romania"}}, "RO"},
    {{{"波兰", "Poland"}}, "PL"},
    {{{"荷兰", "Netherlands"}}, "NL"},
    {{{"意大利", "Italy"}}, "IT"},
    {{{"爱尔兰", "Ireland"}}, "IE"},
    {{{"匈牙利", "Hungary"}}, "HU"},
    {{{"希腊", "Greece"}}, "GR"},
    {{{"法国", "France"}}, "FR"},
    {{{"澳大利亚", "Australia"}}, "AU"},
    {{{"奥地利", "Austria"}}, "AT", "Oesterreich"},
    {{{"巴西", "Brazil"}}, "BR"},
    {{{"保加利亚", "Bulgaria"}}, "BG"},
    {{{"克罗地亚", "Croatia"}}, "HR"},
    {{{"捷克共和国", "Czech Republic"}}, "CZ", "Ceska republika"},
    {{{"丹麦", "Denmark"}}, "DK"},
    {{{"芬兰", "Finland"}}, "FI"},
    {{{"新西兰", "New Zealand"}}, "NZ"},
    {{{"挪威", "Norway"}}, "NO"},
    {{{"南非", "South Africa"}}, "ZA"},
    {{{"埃及", "Egypt"}}, "EG"},
    {{{"乌克兰", "Ukraine"}}, "UA"},
    {{{"立陶宛", "Lithuania"}}, "LT"},
    {{{"印度", "India"}}, "IN"},
    {{{"拉脱维亚", "Latvia"}}, "LV"},
    {{{"纳米比亚", "Namibia"}}, "NA"},
    {{{"爱沙尼亚", "Estonia"}}, "EE"},
    {{{"比利时", "Belgium"}}, "BE"},
    {{{"塞浦路斯", "Cyprus"}}, "CY"},
    {{{"智利", "Chile"}}, "CL"},
    {{{"韩国", "Korea"}}, "KR"},
};

// An operator's name as the English and the Chinese interface list it.
struct S_OPERATOR_NAME {
    // A row that gives one name uses it for both lists. Passing only the English name leaves
    // chinese null, which falls back to english. Both texts must be non-empty, and
    // presetsAreWellFormed checks this.
    constexpr S_OPERATOR_NAME(const char* english, const char* chinese = nullptr)
        : english(english), chinese(chinese ? chinese : english)
    {
    }
    std::string_view english;
    std::string_view chinese;
};

// One operator: its country (by its English name in kCountries), its name, its mobile data
// preset (APN, account, password) and its MMS preset (centre URL, APN, proxy gateway, proxy
// port, account, password). A country's operators stand together, in the order of its
// selector (the record stores the position), the countries in the order of kCountries.
struct S_OPERATOR_PRESET {
    // Matched against kCountries' English names by countryIndex. An unknown or misspelled name
    // fails the static check at build time; the row is not quietly dropped.
    std::string_view country;
    // Most rows pass a single const char*, which converts through the constructor above.
    S_OPERATOR_NAME name;
    // Copied field by field into the record's network settings by applyNetPreset. Each text must
    // be shorter than its record field, and presetsAreWellFormed checks this.
    S_NET_PRESET net;
    // Copied field by field into the record's MMS settings by applyMmsPreset. Every text must fit
    // its record field, and the port may be at most 4 characters.
    S_MMS_PRESET mms;
    bool listed = true;  // false: a name behind the country's count, which the selector never shows
};

// Builds an unlisted row: its name is stored behind the country's count, and both presets stay
// empty. presetsAreWellFormed demands empty presets for every unlisted row.
constexpr S_OPERATOR_PRESET Unlisted(std::string_view country, const char* name)
{
    // Aggregate order: country, name (converted through S_OPERATOR_NAME), empty net, empty mms,
    // listed.
    return {country, name, {}, {}, false};
}

// Order matters. A row's position within its country is the operator index the record stores, so
// inserting a row shifts every later operator of that country and changes what a saved index
// selects. Adding or removing a listed row also changes the total of 128 that presetsAreWellFormed
// requires, so that number must be changed with it.
constexpr S_OPERATOR_PRESET kOperators[] = {
    // China
    {"China", {"China Unicom", "中国联通"},
     {"3gnet", "", ""},
     {"http://mmsc.myuni.com.cn", "3gwap", "10.0.0.172", "80", "", ""}},
    {"China", {"China Mobile", "中国移动"},
     {"cmnet", "", ""},
     {"http://mmsc.monternet.com", "cmwap", "10.0.0.172", "80", "", ""}},
    {"China", {"China Telecom", "中国电信"},
     {"ctnet", "ctnet@mycdma.cn", "vnet.mobi"},
     {"http://mmsc.vnet.mobi", "ctwap", "10.0.0.200", "80", "ctwap@mycdma.cn", "vnet.mobi"}},
    // United States
    {"United States", "T-Mobile",
     {"fast.t-mobile.com", "", ""},
     {"http://mms.msg.eng.t-mobile.com/mms/wapenc", "fast.t-mobile.com", "", "", "", ""}},
    {"United States", "AT&T",
     {"broadband", "", ""},
     {"http://mmsc.mobile.att.net", "phone", "66.209.11.61", "80", "", ""}},
    // Germany
    {"Germany", "Vodafone",
     {"web.vodafone.de", "", ""},
     {"http://139.7.24.1/servlets/mms", "event.vodafone.de", "139.7.29.17", "80", "", ""}},
    {"Germany", "T-Mobile",
     {"internet.telekom", "telekom", "tm"},
     {"http://mms.t-mobile.de/servlets/mms", "internet.telekom", "172.28.23.131", "8008", "t-mobile", "mms"}},
    {"Germany", "E-Plus",
     {"internet.eplus.de", "eplus", "gprs"},
     {"http://mms/eplus/", "mms.eplus.de", "212.23.97.153", "5080", "mms", "eplus"}},
    {"Germany", "O2",
     {"internet", "", ""},
     {"http://10.81.0.7:8002", "internet", "82.113.100.5", "8080", "", ""}},
    // United Kingdom
    {"United Kingdom", "Vodafone",
     {"internet", "web", "web"},
     {"http://mms.vodafone.co.uk/servlets/mms", "wap.vodafone.co.uk", "212.183.137.12", "8799", "wap", "wap"}},
    {"United Kingdom", "O2 Payandgo",
     {"payandgo.o2.co.uk", "payandgo", "password"},
     {"http://mmsc.mms.o2.co.uk:8002", "payandgo.o2.co.uk", "82.132.254.1", "8080", "payandgo", "password"}},
    {"United Kingdom", "Orange",
     {"orangeinternet", "", ""},
     {"http://mms.orange.co.uk", "orangemms", "192.168.224.10", "8080", "", ""}},
    {"United Kingdom", "3",
     {"three.co.uk", "", ""},
     {"http://mms.um.three.co.uk:10021/mmsc", "three.co.uk", "217.171.129.2", "8799", "", ""}},
    {"United Kingdom", "Virgin",
     {"goto.virginmobile.uk", "user", ""},
     {"http://mms.virginmobile.co.uk:8002", "goto.virginmobile.uk", "193.30.166.2", "8080", "user", ""}},
    {"United Kingdom", "Vodafone Prepay",
     {"pp.vodafone.co.uk", "wap", "wap"},
     {"http://mms.vodafone.co.uk/servlets/mms", "pp.vodafone.co.uk", "212.183.137.12", "8799", "wap", "wap"}},
    {"United Kingdom", "ASDA Mobile",
     {"asdamobiles.co.uk", "wap", "wap"},
     {"http://mms.asdamobiles.co.uk/servlets/mms", "asdamobiles.co.uk", "212.183.137.12", "8799", "wap", "wap"}},
    // Canada
    {"Canada", "Fido",
     {"internet.fido.ca", "fido", "fido"},
     {"http://mms.fido.ca", "internet.fido.ca", "205.151.11.11", "80", "fido", "fido"}},
    {"Canada", "Rogers",
     {"ltemobile.apn", "", ""},
     {"http://mms.gprs.rogers.com", "ltemobile.apn", "10.128.1.69", "80", "", ""}},
    {"Canada", "Telus",
     {"sp.telus.com", "", ""},
     {"http://aliasredirect.net/proxy/mmsc", "sp.telus.com", "74.49.0.18", "80", "", ""}},
    {"Canada", "Bell",
     {"pda.bell.ca", "", ""},
     {"http://mms.bell.ca/mms/wapenc", "pda.bell.ca", "", "", "", ""}},
    // Sweden
    {"Sweden", "Telenor",
     {"internet.telenor.se", "", ""},
     {"http://mmsc", "services.telenor.se", "172.30.253.241", "8799", "", ""}},
    {"Sweden", "Telia",
     {"online.telia.se", "", ""},
     {"http://mmss/", "mms.telia.se", "193.209.134.132", "8080", "", ""}},
    {"Sweden", "Tele2 ",
     {"4g.tele2.se", "", ""},
     {"http://mmsc.tele2.se", "4g.tele2.se", "130.244.202.30", "8080", "", ""}},
    // Slovenia
    {"Slovenia", "Mobitel",
     {"internet", "mobitel", "internet"},
     {"http://mms.mobitel.si/servlets/mms", "mms", "213.229.249.40", "8080", "mobitel", "internet"}},
    {"Slovenia", "Izi Mobil",
     {"internet", "mobitel", "internet"},
     {"http://mms.mobitel.si/servlets/mms", "mms", "213.229.249.40", "8080", "mobitel", "internet"}},
    {"Slovenia", "Si Mobil",
     {"internet.simobil.si", "simobil", "internet"},
     {"http://mmc/", "mms.simobil.si", "80.95.224.46", "9201", "simobil", "internet"}},
    {"Slovenia", "Bob",
     {"internet.simobil.si", "simobil", "internet"},
     {"http://mmc/", "mms.simobil.si", "80.95.224.46", "9201", "simobil", "internet"}},
    {"Slovenia", "Telemach",
     {"internet.telemach.si", "", ""},
     {"http://mms.telemach.si", "mms.telemach.si", "10.10.10.10", "8080", "", ""}},
    // Portugal
    {"Portugal", "Optimus",
     {"internet", "", ""},
     {"http://mmsc:10021/mmsc", "umts", "62.169.66.5", "8799", "", ""}},
    {"Portugal", "Vodafone",
     {"internet.vodafone.pt", "vodafone", "vodafone"},
     {"http://mms/servlets/mms", "vas.vodafone.pt", "213.30.27.63", "8799", "vas", "vas"}},
    // Turkey
    {"Turkey", "Avea",
     {"internet", "", ""},
     {"http://mms.avea.com.tr/servlets/mms", "mms", "213.161.151.201", "8080", "", ""}},
    {"Turkey", "Turkcell",
     {"internet", "", ""},
     {"http://mms.turkcell.com.tr/servlets/mms", "mms", "212.252.169.217", "8080", "", ""}},
    // Switzerland
    {"Switzerland", "Orange",
     {"internet", "", ""},
     {"http://mms.orange.ch", "mms", "192.168.151.2", "8080", "", ""}},
    {"Switzerland", "Sunrise",
     {"internet", "", ""},
     {"http://mmsc.sunrise.ch", "mms.sunrise.ch", "212.35.34.75", "8080", "", ""}},
    {"Switzerland", "Swisscom",
     {"gprs.swisscom.ch", "", ""},
     {"http://mms.natel.ch:8079", "event.swisscom.ch", "192.168.210.2", "8080", "", ""}},
    // Spain
    {"Spain", "Orange",
     {"orangeworld", "orange", "orange"},
     {"http://mms.orange.es", "orangemms", "172.22.188.25", "8080", "orange", "orange"}},
    {"Spain", "Vodafone",
     {"airtelwap.es", "wap@wap", "wap125"},
     {"http://mmsc.vodafone.es:8002", "mms.vodafone.net", "212.73.32.10", "80", "wap@wap", "wap125"}},
    {"Spain", "Telstra",
     {"telstra.internet", "", ""},
     {"http://mmsc.telstra.com:8002", "telstra.mms", "10.1.1.180", "80", "", ""}},
    {"Spain", "Movistar",
     {"movistar.es", "MOVISTAR", "MOVISTAR"},
     {"http://mms.movistar.com", "telefonica.es", "10.138.255.5", "8080", "telefonica", "telefonica"}},
    // Slovakia
    {"Slovakia", "T-Mobile",
     {"internet", "", ""},
     {"http://mms", "mms", "192.168.1.1", "8080", "", ""}},
    {"Slovakia", "Orange",
     {"internet", "", ""},
     {"http://imms.orange.sk", "orangemms", "213.151.208.145", "8080", "", ""}},
    {"Slovakia", "O2",
     {"o2internet", "", ""},
     {"http://mms.o2world.sk:8002", "o2mms", "10.97.1.11", "8080", "", ""}},
    // Russia
    {"Russia", "A Mobile",
     {"internet", "", ""},
     {"http://mms", "mms", "10.10.10.10", "8080", "", ""}},
    {"Russia", "Beeline",
     {"internet.beeline.ru", "beeline", "beeline"},
     {"http://mms/", "mms.beeline.ru", "192.168.94.23", "8080", "beeline", "beeline"}},
    {"Russia", "Megafon",
     {"internet", "gdata", "gdata"},
     {"http://mmsc:8002", "mms", "10.10.10.10", "8080", "gdata", "gdata"}},
    {"Russia", "MTS",
     {"internet.mts.ru", "mts", "mts"},
     {"http://mmsc", "mms.mts.ru", "192.168.192.192", "8080", "mts", "mts"}},
    {"Russia", "Tele2",
     {"internet.tele2.ru", "", ""},
     {"http://mmsc.tele2.ru", "mms.tele2.ru", "193.12.40.65", "8080", "", ""}},
    {"Russia", "Yota",
     {"internet.yota", "", ""},
     {"http://mmsc:8002", "mms.yota", "10.10.10.10", "8080", "", ""}},
    {"Russia", "Rostelecom",
     {"internet.rt.ru", "", ""},
     {"http://mmsc.tele2.ru", "mms.rt.ru", "193.12.40.65", "8080", "", ""}},
    {"Russia", "Motiv",
     {"inet.ycc.ru", "motiv", "motiv"},
     {"http://mms.ycc.ru", "mms.ycc.ru", "172.16.2.10", "8080", "motiv", "motiv"}},
    {"Russia", "letai",
     {"internet.letai.ru", "", ""},
     {"http://mms", "mms.letai.ru", "10.252.10.15", "8080", "", ""}},
    {"Russia", "Velcom",
     {"vmi.velcom.by", "", ""},
     {"http://mmsc", "mms.velcom.by", "10.200.15.15", "8080", "mms", "mms"}},
    // Romania
    {"Romania", "Telekom",
     {"internet", "", ""},
     {"http://mmsc1.mms.cosmote.ro:8002/", "mms", "10.252.1.62", "8080", "", ""}},
    {"Romania", "Vodafone",
     {"live.vodafone.com", "live", "vodafone"},
     {"http://multimedia/servlets/mms", "mms.vodafone.ro", "193.230.161.231", "8080", "mms", "vodafone"}},
    // Poland
    {"Poland", "ERA",
     {"erainternet", "erainternet", "erainternet"},
     {"http://mms.era.pl/servlets/mms", "eramms", "213.158.194.226", "8080", "eramms", "eramms"}},
    // Netherlands
    {"Netherlands", "T-Mobile",
     {"smartsites.t-mobile", "", ""},
     {"http://t-mobilemms", "mms", "10.10.10.11", "8080", "tmobilemms", "tmobilemms"}},
    {"Netherlands", "Vodafone",
     {"live.vodafone.com", "vodafone", "vodafone"},
     {"http://mmsc.mms.vodafone.nl", "live.vodafone.com", "192.168.251.150", "8799", "vodafone", "vodafone"}},
    // Italy
    {"Italy", "TIM",
     {"ibox.tim.it", "", ""},
     {"http://mms.tim.it/servlets/mms", "unico.tim.it", "213.230.130.89", "80", "", ""}},
    {"Italy", "Vodafone",
     {"mobile.vodafone.it", "", ""},
     {"http://mms.vodafone.it/servlets/mms", "mms.vodafone.it", "10.128.224.10", "80", "", ""}},
    // Ireland
    {"Ireland", "Meteor",
     {"data.mymeteor.ie", "my", "meteor"},
     {"http://mms.mymeteor.ie", "mms.mymeteor.ie", "10.85.85.85", "8799", "my", "meteor"}},
    {"Ireland", "Vodafone",
     {"live.vodafone.com", "vodafone", "vodafone"},
     {"http://www.vodafone.ie/mms", "mms.vodafone.net", "10.24.59.200", "80", "", ""}},
    // Hungary
    {"Hungary", "T-Mobile",
     {"internet", "", ""},
     {"http://mms.t-mobile.hu/servlets/mms", "mms-westel", "212.51.126.10", "8080", "mms", "mms"}},
    {"Hungary", "Vodafone",
     {"internet.vodafone.net", "", ""},
     {"http://mms.vodafone.hu/servlets/mms", "mms.vodafone.net", "80.244.97.2", "8080", "", ""}},
    // Greece
    {"Greece", "T-Cosmote",
     {"internet", "", ""},
     {"http://mmsc.cosmote.gr:8002", "mms", "10.10.10.20", "8080", "", ""}},
    {"Greece", "Vodafone",
     {"internet.vodafone.gr", "", ""},
     {"http://mms.vodafone.gr", "mms.vodafone.net", "213.249.19.49", "5080", "user", "pass"}},
    // France
    {"France", "Bouygues",
     {"mmsbouygtel.com", "", ""},
     {"http://mms.bouyguestelecom.fr/mms/wapenc", "mmsbouygtel.com", "62.201.129.226", "8080", "", ""}},
    {"France", "Orange",
     {"orange.fr", "orange", "orange"},
     {"http://mms.orange.fr", "orange.acte", "192.168.10.200", "8080", "orange", "orange"}},
    // Australia
    {"Australia", "Optus",
     {"yesinternet", "", ""},
     {"http://mmsc.optus.com.au:8002/", "mms", "61.88.190.10", "8070", "", ""}},
    {"Australia", "Telstra",
     {"telstra.internet", "", ""},
     {"http://mmsc.telstra.com:8002", "telstra.mms", "10.1.1.180", "80", "", ""}},
    {"Australia", "Vodafone",
     {"live.vodafone.com", "", ""},
     {"http://pxt.vodafone.net.au/pxtsend", "live.vodafone.com", "10.202.2.60", "8080", "", ""}},
    {"Australia", "Three",
     {"3netaccess", "", ""},
     {"http://mmsc.three.net.au:10021/mmsc", "3services", "10.176.57.25", "8799", "", ""}},
    {"Australia", "AldiMobile",
     {"mdata.net.au", "", ""},
     {"http://mmsc.telstra.com:8002", "telstra.mms", "10.1.1.180", "80", "", ""}},
    // Austria
    {"Austria", "A1",
     {"a1.net", "ppp@a1plus.at", "ppp"},
     {"http://mmsc.a1.net", "free.a1.net", "194.48.124.71", "8001", "ppp@a1plus.at", "ppp"}},
    {"Austria", "T-Mobile",
     {"gprsinternet", "t-mobile", "tm"},
     {"http://mmsc.t-mobile.at/servlets/mms", "gprsmms", "10.12.0.2", "80", "t-mobile", "tm"}},
    // Brazil
    {"Brazil", "Brazil Telecom",
     {"brt.br", "brt", "brt"},
     {"http://mms.brasiltelecom.com.br", "mms.brt.br", "10.0.0.1", "80", "brt", "brt"}},
    {"Brazil", "Claro",
     {"claro.com.br", "claro", "claro"},
     {"http://mms.claro.com.br", "mms.claro.com.br", "200.169.126.10", "8799", "claro", "claro"}},
    // Bulgaria
    {"Bulgaria", "Telenor",
     {"internet.telenor.bg", "", ""},
     {"http://mmsc/02", "mms.telenor.bg", "192.168.87.11", "8080", "", ""}},
    {"Bulgaria", "M-tel",
     {"inet-gprs.mtel.bg", "mtel", "mtel"},
     {"http://mmsc/", "mms-gprs.mtel.bg", "10.150.0.33", "8080", "mtel", "mtel"}},
    {"Bulgaria", "Vivacom",
     {"internet.vivacom.bg", "VIVACOM", "VIVACOM"},
     {"http://mmsc.vivacom.bg", "mms.vivacom.bg", "192.168.123.123", "8080", "mms", "mms"}},
    // Croatia
    {"Croatia", "VIPNet",
     {"data.vip.hr", "", ""},
     {"http://mms.vipnet.hr/servlets/mms", "mms.vipnet.hr", "212.91.99.91", "8080", "", ""}},
    {"Croatia", "T-mobile",
     {"internet.ht.hr", "", ""},
     {"http://mms.t-mobile.hr/servlets/mms", "mms.htgprs", "10.12.0.4", "8080", "", ""}},
    {"Croatia", "Tele2",
     {"internet.tele2.hr", "", ""},
     {"http://mmsc.tele2.hr", "internet.tele2.hr", "193.12.40.66", "8080", "", ""}},
    {"Croatia", "Tomato",
     {"tomato", "", ""},
     {"http://mms.vipnet.hr/servlets/mms", "mms.vipnet.hr", "212.91.99.91", "8080", "", ""}},
    {"Croatia", "Bonbon",
     {"internet.ht.hr", "", ""},
     {"http://mms.t-mobile.hr/servlets/mms", "mms.htgprs", "10.12.0.4", "8080", "", ""}},
    // Czech Republic
    {"Czech Republic", "Eurotel",
     {"internet", "", ""},
     {"http://mms.eurotel.cz:8002", "mms", "160.218.160.218", "8080", "", ""}},
    {"Czech Republic", "O2",
     {"internet", "", ""},
     {"http://mms.o2active.cz:8002", "mms", "160.218.160.218", "8080", "", ""}},
    {"Czech Republic", "T-Mobile",
     {"internet.t-mobile.cz", "gprs", "gprs"},
     {"http://mms", "mms.t-mobile.cz", "10.0.0.10", "80", "", ""}},
    {"Czech Republic", "Vodafone",
     {"internet", "", ""},
     {"http://mms/", "mms", "10.11.10.111", "80", "", ""}},
    // Denmark
    {"Denmark", "TDC",
     {"internet", "", ""},
     {"http://mmsc.tdc.dk:8002", "mms", "194.182.251.15", "8080", "", ""}},
    {"Denmark", "Telia",
     {"www.internet.mtelia.dk", "", ""},
     {"http://mms.telia.dk", "www.mms.mtelia.dk", "193.209.134.131", "8080", "", ""}},
    // Finland
    {"Finland", "DNA",
     {"internet", "", ""},
     {"http://mmsc.dnafinland.fi", "mms", "10.1.1.2", "8080", "", ""}},
    {"Finland", "Sonera",
     {"internet", "", ""},
     {"http://mms.sonera.fi:8002", "wap.sonera.net", "195.156.25.33", "80", "", ""}},
    {"Finland", "Elisa",
     {"internet", "", ""},
     {"http://mms.elisa.fi", "mms", "213.161.41.57", "80", "", ""}},
    // New Zealand
    {"New Zealand", "Vodafone",
     {"www.vodafone.net.nz", "", ""},
     {"http://pxt.vodafone.net.nz/pxtsend", "live.vodafone.com", "172.30.38.3", "8080", "", ""}},
    // Norway
    {"Norway", "Teila N",
     {"internet.netcom.no", "", ""},
     {"http://mms.netcom.no", "mms.netcom.no", "212.169.66.4", "8080", "", ""}},
    {"Norway", "Telenor",
     {"telenor", "", ""},
     {"http://mmsc", "telenor.mms", "10.10.10.11", "8080", "", ""}},
    {"Norway", "Tele2",
     {"internet.tele2.no", "", ""},
     {"http://mmsc.tele2.no", "mms.tele2.no", "193.209.134.141", "8080", "", ""}},
    {"Norway", "NetworkNorway",
     {"internet.nwn.no", "", ""},
     {"http://mms.nwn.no", "mms.nwn.no", "188.149.250.10", "80", "", ""}},
    // South Africa
    {"South Africa", "Cell C",
     {"internet", "", ""},
     {"http://mms.cmobile.co.za", "mms", "196.31.116.250", "8080", "", ""}},
    {"South Africa", "Vodacom",
     {"internet", "", ""},
     {"http://mmsc.vodacom4me.co.za", "mms.vodacom.net", "196.6.128.13", "8080", "", ""}},
    {"South Africa", "MTN",
     {"myMTN", "", ""},
     {"http://mms.mtn.co.za/mms/wapenc", "myMTN", "196.11.240.241", "8080", "mtnmms", "mtnmms"}},
    // Egypt
    {"Egypt", "MobilNil",
     {"mobinilweb", "", ""},
     {"http://mms.mobinil.com", "mobinilmms", "62.241.155.45", "8080", "", ""}},
    {"Egypt", "Vodafone",
     {"internet.vodafone.net", "internet", "internet"},
     {"http://mms.vodafone.com.eg/servlets/mms", "mms.vodafone.net", "163.121.178.2", "8080", "wap", "wap"}},
    // Ukraine
    {"Ukraine", "KiyvStar",
     {"www.kyivstar.net", "", ""},
     {"http://mms.kyivstar.net", "mms.kyivstar.net", "10.10.10.10", "8080", "mms", "mms"}},
    {"Ukraine", "MTS",
     {"internet", "", ""},
     {"http://mms.umc.ua:8002", "mms", "192.168.10.10", "8080", "", ""}},
    {"Ukraine", "LIFE",
     {"internet", "", ""},
     {"http://mms.life.com.ua/cmmsc/post", "mms", "212.58.162.230", "8080", "", ""}},
    {"Ukraine", "Beeline UA",
     {"internet.beeline.ua", "", ""},
     {"http://mms.beeline.ua/servlets/mms", "mms.beeline.ua", "172.29.18.192", "8080", "", ""}},
    {"Ukraine", "UMC Ukraine",
     {"www.umc.ua", "", ""},
     {"http://mms.umc.ua:8002", "mms.umc.ua", "192.168.10.10", "8080", "", ""}},
    // Lithuania
    {"Lithuania", "Omnitel",
     {"omnitel", "", ""},
     {"http://mms.omnitel.net:8002/", "gprs.mms.lt", "194.176.32.149", "8080", "mms", ""}},
    {"Lithuania", "Omnitel Ezio",
     {"ezys", "", ""},
     {"http://mms.omnitel.net:8002/", "ezys", "194.176.32.149", "8080", "mms", ""}},
    Unlisted("Lithuania", "Tele2 Pildyk"),
    Unlisted("Lithuania", "Bite"),
    // India
    {"India", "Idea",
     {"internet", "", ""},
     {"http://10.4.42.15:8002", "mmsc", "10.4.42.21", "8080", "", ""}},
    {"India", "BPL",
     {"bplgprs.com", "", ""},
     {"http://mms.bplmobile.com:8080", "bplmms.com", "10.0.0.10", "8080", "", ""}},
    {"India", "Airtel",
     {"airtelgprs.com", "", ""},
     {"http://100.1.201.171:10021/mmsc", "airtelmms.com", "100.1.201.172", "8799", "", ""}},
    {"India", "VodaFone",
     {"www", "", ""},
     {"http://mms1.live.vodafone.in/mms/", "portalnmms", "10.10.1.100", "9401", "", ""}},
    // Latvia
    {"Latvia", "LMT",
     {"internet.lmt.lv", "", ""},
     {"http://mmsc.lmt.lv/mmsc", "mms.lmt.lv", "212.93.96.2", "8080", "", ""}},
    // Namibia
    {"Namibia", "MTC",
     {"internet", "", ""},
     {"http://mms.mtc.com.na:8002", "mms", "10.0.0.10", "8080", "", ""}},
    // Estonia
    {"Estonia", "EMT",
     {"internet.emt.ee", "", ""},
     {"http://mms.emt.ee/servlets/mms", "mms.emt.ee", "217.71.32.82", "8080", "", ""}},
    {"Estonia", "ELISA",
     {"internet", "", ""},
     {"http://194.204.2.10", "mms", "194.204.2.6", "8000", "", ""}},
    {"Estonia", "TELE2",
     {"internet.tele2.ee", "", ""},
     {"http://mmsc.tele2.ee", "mms.tele2.ee", "193.12.40.6", "8080", "", ""}},
    // Belgium
    {"Belgium", "Proximus",
     {"internet.proximus.be", "", ""},
     {"http://mmsc.proximus.be/mms", "event.proximus.be", "10.55.14.75", "8080", "mms", "mms"}},
    {"Belgium", "Mobistar",
     {"mworld.be", "", ""},
     {"http://mmsc.mobistar.be", "mms.be", "212.65.63.143", "8080", "mobistar", "mobistar"}},
    {"Belgium", "Base",
     {"gprs.base.be", "base", "base"},
     {"http://mmsc.base.be", "mms.base.be", "217.72.235.1", "8080", "base", "base"}},
    // Cyprus
    {"Cyprus", "Cyta",
     {"cytamobile", "user", "pass"},
     {"http://mmsc.cyta.com.cy", "cytamobile", "212.31.96.161", "8080", "user", "pass"}},
    // Chile
    {"Chile", "Telefonica",
     {"wap.tmovil.cl", "wap", "wap"},
     {"http://mms.tmovil.cl", "mms.tmovil.cl", "172.17.8.10", "8080", "mms", "mms"}},
    {"Chile", "Entel",
     {"imovil.entelpcs.cl", "entelpcs", "entelpcs"},
     {"http://mmsc.entelpcs.cl", "mms.entelpcs.cl", "10.99.0.10", "8080", "entelpcs", "entelpcs"}},
    // Korea
    {"Korea", "SKT",
     {"lte.sktelecom.com", "", ""},
     {"http://omms.nate.com:9082/oma_mms", "lte.sktelecom.com", "smart.nate.com", "9093", "", ""}},
    {"Korea", "LG U+",
     {"internet.lguplus.co.kr", "", ""},
     {"http://omammsc.uplus.co.kr:9084", "internet.lguplus.co.kr", "", "", "", ""}},
    {"Korea", "KTF",
     {"lte.ktfwing.com", "", ""},
     {"http://mmsc.ktfwing.com:9082", "lte.ktfwing.com", "", "", "", ""}},
};

// Every country has its own region code of two capital letters.
constexpr bool regionsAreWellFormed()
{
    // Runs at compile time. Each code is compared only with the codes before it, so a duplicate is
    // caught at its second occurrence.
    for (int c = 0; c < OPERATOR_COUNTRY_COUNT; ++c) {
        const std::string_view r = kCountries[c].region;
        // Only 'A' to 'Z' pass, so a lower-case code fails. countryForLocale relies on this and
        // upper-cases only the locale side.
        if (r.size() != 2 || r[0] < 'A' || r[0] > 'Z' || r[1] < 'A' || r[1] > 'Z')
            return false;
        for (int d = 0; d < c; ++d)
            if (kCountries[d].region == r)
                return false;
    }
    return true;
}
// The build fails when a country is added without a well-formed region code of its own.
static_assert(regionsAreWellFormed(), "operator presets: a country's region code is missing, malformed or repeated");

// Linear search over the English names. It returns -1 when no country matches;
// presetsAreWellFormed turns that into a build failure, and forEachOperator skips such a row.
constexpr int countryIndex(std::string_view english)
{
    for (int c = 0; c < OPERATOR_COUNTRY_COUNT; ++c)
        if (kCountries[c].name.text[UI_LANGUAGE_ENGLISH] == english)
            return c;
    return -1;
}

// Visits every operator row with its country's index and its position in the country's list.
template <typename Visit>
constexpr void forEachOperator(Visit visit)
{
    // country starts at -1, so the first row always counts as a new country and gets position 0.
    int country = -1;
    int position = 0;
    for (const S_OPERATOR_PRESET& row : kOperators) {
        const int c = countryIndex(row.country);
        // Example: the three China rows get positions 0, 1 and 2. The first United States row
        // differs from the previous country and restarts at 0. Because of this, a country's rows
        // must stand together, or its positions would restart midway.
        position = c == country ? position + 1 : 0;
        country = c;
        // Rows with an unknown country or past the table width are not visited. With
        // presetsAreWellFormed passing, neither case occurs.
        if (c >= 0 && position < OPERATORS_PER_COUNTRY)
            visit(row, c, position);
    }
}

// The rows are fixed data: check their shape where they are built. Every country has its
// operators, together and in country order, the listed ones first; an unlisted name carries no
// preset; every text fits its record field.
constexpr bool presetsAreWellFormed()
{
    // Counts listed rows over the whole table. The final check requires exactly 128.
    int listed = 0;
    int country = -1;
    int inCountry = 0;
    int listedInCountry = 0;
    for (const S_OPERATOR_PRESET& row : kOperators) {
        const int c = countryIndex(row.country);
        // c < country means a row is out of country order or a country's rows are split. c >
        // country + 1 means a country in between has no rows at all.
        if (c < 0 || c < country || c > country + 1)
            return false;
        if (c != country) {
            // Leaving a country that had only unlisted rows fails, because its selector would have
            // nothing to offer.
            if (country >= 0 && listedInCountry == 0)
                return false;
            country = c;
            inCountry = 0;
            listedInCountry = 0;
        }
        // inCountry becomes this row's 1-based position, so more than OPERATORS_PER_COUNTRY rows
        // in one country fail, as does an empty name in either language.
        if (++inCountry > OPERATORS_PER_COUNTRY || row.name.english.empty() || row.name.chinese.empty())
            return false;
        const S_NET_PRESET& n = row.net;
        const S_MMS_PRESET& m = row.mms;
        if (row.listed) {
            // listedInCountry equals inCountry - 1 only while every earlier row of the country was
            // listed. A listed row after an unlisted one therefore fails, and a listed row must
            // also carry a network APN.
            if (listedInCountry != inCountry - 1 || n.apn.empty())
                return false;
            ++listedInCountry;
            ++listed;
        } else if (!n.apn.empty() || !n.account.empty() || !n.password.empty() || !m.url.empty() || !m.apn.empty() ||
                   !m.gateway.empty() || !m.port.empty() || !m.account.empty() || !m.password.empty()) {
            // An unlisted row with any preset text fails, because its position lies past the count
            // that operatorNames shows.
            return false;
        }
        // The page's MMS port field takes 4 digits, fewer than the record would hold.
        if (n.apn.size() >= sizeof(S_SMTP_SET::szWLNetApN) || n.account.size() >= sizeof(S_SMTP_SET::szWLNetAccount) ||
            n.password.size() >= sizeof(S_SMTP_SET::szWLNetPassword) || m.url.size() >= sizeof(S_MMS_SET::szUrl) ||
            m.apn.size() >= sizeof(S_MMS_SET::szApn) || m.gateway.size() >= sizeof(S_MMS_SET::szGateway) ||
            m.port.size() > 4 || m.account.size() >= sizeof(S_MMS_SET::szAccount) ||
            m.password.size() >= sizeof(S_MMS_SET::szPassword))
            return false;
    }
    // The running check above tests a country's listed count only when the next country starts.
    // The last country is therefore tested here, together with the requirement that the rows reach
    // the last country and that the listed total is 128.
    return country == OPERATOR_COUNTRY_COUNT - 1 && listedInCountry > 0 && listed == 128;
}
static_assert(presetsAreWellFormed(), "operator presets: countries, counts, unlisted names or field sizes are wrong");

// Both language lists get the same counts and positions; they differ only in the name texts.
constexpr auto makeOperatorLists()
{
    std::array<std::array<S_OPERATOR_LIST, OPERATOR_COUNTRY_COUNT>, OPERATOR_LIST_LANGUAGES> lists{};
    forEachOperator([&lists](const S_OPERATOR_PRESET& row, int c, int position) {
        // Unlisted names are stored too, at positions behind the count. Because listed rows come
        // first, names[0] up to names[count - 1] hold exactly the listed operators. Example:
        // Lithuania's two listed and two unlisted rows give a count of 2, with names stored at
        // positions 0 to 3.
        lists[UI_LANGUAGE_CHINESE][c].names[position] = row.name.chinese;
        lists[UI_LANGUAGE_ENGLISH][c].names[position] = row.name.english;
        // Only listed rows raise the count, so the selector never reaches an unlisted name.
        if (row.listed) {
            ++lists[UI_LANGUAGE_CHINESE][c].count;
            ++lists[UI_LANGUAGE_ENGLISH][c].count;
        }
    });
    return lists;
}

template <typename Preset, typename Member>
constexpr auto makePresets(Member member)
{
    // Value-initialized, so positions that no row reaches hold empty presets.
    std::array<std::array<Preset, OPERATORS_PER_COUNTRY>, OPERATOR_COUNTRY_COUNT> presets{};
    // row.*member picks the net or the mms part of the row through the member pointer passed in.
    // This lets one builder serve both preset tables.
    forEachOperator([&](const S_OPERATOR_PRESET& row, int c, int position) { presets[c][position] = row.*member; });
    return presets;
}

}  // namespace

// Indexed by the positions the record stores, built from the rows.
constexpr std::array<std::array<S_OPERATOR_LIST, OPERATOR_COUNTRY_COUNT>, OPERATOR_LIST_LANGUAGES> kOperatorLists =
    makeOperatorLists();
// kNetPresets[country][position] is the network preset at the positions the record stores.
// Unlisted rows and positions past a country's rows hold empty texts.
constexpr PresetTable<S_NET_PRESET> kNetPresets = makePresets<S_NET_PRESET>(&S_OPERATOR_PRESET::net);
// Same layout as kNetPresets, filled from each row's MMS part.
constexpr PresetTable<S_MMS_PRESET> kMmsPresets = makePresets<S_MMS_PRESET>(&S_OPERATOR_PRESET::mms);

namespace {

// A whole field replaced: the text, its terminating zero and zeros behind it.
template <std::size_t N>
void copyPreset(char (&field)[N], std::string_view value)
{
    // Zero-filling first clears an earlier, longer text, so none of its bytes survive behind the
    // new terminator.
    std::memset(field, 0, N);
    // At most N - 1 bytes are copied, so the last byte stays zero even when a value is as long as
    // the field.
    std::copy_n(value.data(), std::min(value.size(), N - 1), field);
}

bool inTables(int country, int op)
{
    // Tests the table bounds, not the country's listed count. The position of an unlisted row, or
    // one past the rows, passes and yields an empty preset.
    return country >= 0 && country < OPERATOR_COUNTRY_COUNT && op >= 0 && op < OPERATORS_PER_COUNTRY;
}

int languageIndex(std::uint8_t language)
{
    // Any language other than Chinese, including an unknown value, reads the English texts.
    return language == UI_LANGUAGE_CHINESE ? UI_LANGUAGE_CHINESE : UI_LANGUAGE_ENGLISH;
}

}  // namespace

std::string_view wireless::countryName(std::uint8_t language, int country)
{
    // An out-of-range country gives an empty view instead of reading outside kCountries.
    if (country < 0 || country >= OPERATOR_COUNTRY_COUNT)
        return {};
    return kCountries[country].name.text[languageIndex(language)];
}

int wireless::operatorCount(int country)
{
    if (country < 0 || country >= OPERATOR_COUNTRY_COUNT)
        return 0;
    // The Chinese and English lists carry the same count, so the English one gives the number of
    // selectable operators for either language. An out-of-range country gives 0.
    return static_cast<int>(kOperatorLists[UI_LANGUAGE_ENGLISH][country].count);
}

std::span<const std::string_view> wireless::operatorNames(std::uint8_t language, int country)
{
    // An out-of-range country gives an empty span, so a caller can iterate the result without
    // checking the index first.
    if (country < 0 || country >= OPERATOR_COUNTRY_COUNT)
        return {};
    const S_OPERATOR_LIST& list = kOperatorLists[languageIndex(language)][country];
    // The span covers only the listed names, which hides the unlisted ones stored behind them. The
    // min bounds its length by OPERATORS_PER_COUNTRY.
    return {list.names, std::min<std::size_t>(list.count, OPERATORS_PER_COUNTRY)};
}

void wireless::applyNetPreset(S_SEND_SET& record, int country, int op)
{
    // An out-of-range country or operator leaves the record untouched.
    if (!inTables(country, op))
        return;
    const S_NET_PRESET& p = kNetPresets[country][op];
    // Each of the three network fields is replaced whole. A preset with an empty account or
    // password therefore clears what the record held there, and an in-range position with no
    // listed row clears all three fields.
    copyPreset(record.sSmtpSet.szWLNetApN, p.apn);
    copyPreset(record.sSmtpSet.szWLNetAccount, p.account);
    copyPreset(record.sSmtpSet.szWLNetPassword, p.password);
}

void wireless::applyMmsPreset(S_SEND_SET& record, int country, int op)
{
    // diagPage receives the two positions before the range check, so out-of-range values reach it
    // as well.
    base::diagPage("lCountrySel = %d, lrOperatorIndex = %d\n", country, op);
    // An out-of-range country or operator leaves the MMS fields as they were.
    if (!inTables(country, op))
        return;
    const S_MMS_PRESET& p = kMmsPresets[country][op];
    // All six MMS fields are replaced whole. A preset with no gateway or port, for example,
    // empties those fields in the record.
    copyPreset(record.sMmsSet.szUrl, p.url);
    copyPreset(record.sMmsSet.szApn, p.apn);
    copyPreset(record.sMmsSet.szGateway, p.gateway);
    copyPreset(record.sMmsSet.szPort, p.port);
    copyPreset(record.sMmsSet.szAccount, p.account);
    copyPreset(record.sMmsSet.szPassword, p.password);
}

std::string_view wireless::countryFormerName(int country)
{
    if (country < 0 || country >= OPERATOR_COUNTRY_COUNT)
        return {};
    // Example: Germany, at index 2, returns "Deutschland"; a country without a former name returns
    // an empty view.
    return kCountries[country].formerEnglish;
}

std::string_view wireless::regionOfLocale(std::string_view locale)
{
    // "de_DE.UTF-8@euro": the encoding and the modifier say nothing of the region.
    locale = locale.substr(0, locale.find_first_of(".@"));
    // The region is the last part after the language (and a script: "sr_Latn_RS", "zh-Hans-CN").
    const std::size_t at = locale.find_last_of("_-");
    // No separator means a bare language such as "en", or a name such as "C" that has no region,
    // so the result is empty. An empty locale ends here too.
    if (at == std::string_view::npos)
        return {};
    // Example: "de_DE.UTF-8@euro" was cut to "de_DE", the last separator sits at index 2, and the
    // region is "DE".
    const std::string_view region = locale.substr(at + 1);
    const auto letter = [](char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); };
    // Only exactly two letters pass. "zh-Hans" leaves "Hans" and yields empty, and so does a
    // numeric region such as "es_419". The letters' case is kept as given.
    if (region.size() != 2 || !letter(region[0]) || !letter(region[1]))
        return {};
    // The view points into the caller's locale string, so it is valid only as long as that string
    // lives.
    return region;
}

int wireless::countryForLocale(std::string_view locale)
{
    const std::string_view region = wireless::regionOfLocale(locale);
    // Only the locale side is upper-cased, because the table codes are upper-case by the static
    // check.
    const auto upper = [](char ch) { return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch; };
    // An empty region skips the loop at once. Example: "de_de" gives "de", which is upper-cased to
    // "DE" and matches index 2.
    for (int c = 0; !region.empty() && c < OPERATOR_COUNTRY_COUNT; ++c) {
        const std::string_view r = kCountries[c].region;
        if (upper(region[0]) == r[0] && upper(region[1]) == r[1])
            return c;
    }
    // A missing or unknown region falls back to OPERATOR_COUNTRY_DEFAULT, so the result is always
    // a valid country index.
    return OPERATOR_COUNTRY_DEFAULT;
}
